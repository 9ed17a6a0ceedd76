/*
 * Turns one itinerary element into a day, with two fields as plain strings and the route left as
 * JSON for its reader to walk.
 */
#include "model/DayFlight.h"

#include "foundation/JsonRead.h"

namespace ravo {

DayFlight DayFlight::dayFlightWithDict(const nlohmann::json& dict) {
    DayFlight model;
    model.Day = formattedField(dict, "Day");
    model.DayTitle = asIsField(dict, "DayTitle");
    model.SpotTitle = formattedField(dict, "SpotTitle");
    return model;
}

}  // namespace ravo
