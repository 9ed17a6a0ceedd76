#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/JsonValue.h"

namespace ravo {

// One trip of a group tour's itinerary.
struct RVFTProduct {
    std::optional<std::string> TripName;
    std::optional<std::string> TripDays;
    std::optional<std::string> FitDate;
    JsonValue DayDescriptionList;

    static RVFTProduct productWithdict(const nlohmann::json& dict);
    // The trips of an itinerary reply: one per element of "TripList".
    static std::vector<RVFTProduct> productListWithContent(const nlohmann::json& content);
};

}  // namespace ravo
