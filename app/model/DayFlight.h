#pragma once

#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// One day of the older product detail's itinerary.
struct DayFlight {
    std::string Day;
    // The day's route: transport marks and texts.
    JsonValue DayTitle;
    std::string SpotTitle;

    static DayFlight dayFlightWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
