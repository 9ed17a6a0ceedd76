/*
 * Builds a product's departure calendar and seeds its traveller counts.
 */
#include "model/TravelLine.h"

#include "foundation/JsonRead.h"

namespace ravo {

TravelLine TravelLine::travelWithDict(const nlohmann::json& dict) {
    TravelLine model;
    model.TravelLines = listOf(jsonField(dict, "TravelLines"), Travels::travelWithDict);
    model.MinPerson = asIsField(dict, "MinPerson");
    model.MaxPerson = asIsField(dict, "MaxPerson");
    // Must follow the MinPerson read: a minimum of 2 makes persons start at 2.
    model.persons = model.MinPerson;
    return model;
}

}  // namespace ravo
