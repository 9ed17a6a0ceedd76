#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/JsonValue.h"

namespace ravo {

// One day of a trip's overview.
struct RVProductSimpleTrip {
    std::optional<std::string> Day;
    // The day's route: transport marks and texts.
    JsonValue DayTitle;
    std::optional<std::string> SpotTitle;

    static RVProductSimpleTrip SimpleTripWithDict(const nlohmann::json& dict);
    // The overview days of an itinerary reply: one list per element of "SimpleTripList",
    // built from that element's "List" (the n-th list belongs to the n-th trip).
    static std::vector<std::vector<RVProductSimpleTrip>> dayListsWithContent(const nlohmann::json& content);
};

}  // namespace ravo
