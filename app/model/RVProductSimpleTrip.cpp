/*
 * Builds overview days from itinerary JSON, with SimpleTripWithDict as the per-day step of the
 * nested list building.
 */
#include "model/RVProductSimpleTrip.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVProductSimpleTrip RVProductSimpleTrip::SimpleTripWithDict(const nlohmann::json& dict) {
    RVProductSimpleTrip model;
    model.Day = textField(dict, "Day");
    model.DayTitle = asIsField(dict, "DayTitle");
    model.SpotTitle = textField(dict, "SpotTitle");
    return model;
}

std::vector<std::vector<RVProductSimpleTrip>> RVProductSimpleTrip::dayListsWithContent(
    const nlohmann::json& content) {
    return listOf(jsonField(content, "SimpleTripList"), [](const nlohmann::json& entry) {
        // Two trips with 3 and 2 days stay two inner lists, not one flat list of 5.
        return listOf(jsonField(entry, "List"), SimpleTripWithDict);
    });
}

}  // namespace ravo
