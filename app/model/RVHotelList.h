#pragma once

#include <optional>
#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// One hotel of a departure, as the older hotel page shows it.
struct RVHotelList {
    std::optional<std::string> Address;
    std::optional<std::string> Breakfast;
    std::optional<std::string> Cx;
    std::optional<std::string> Hid;
    std::optional<std::string> Hname;
    // Photo addresses.
    JsonValue HotelImages;
    std::optional<std::string> Hsynopsis;
    std::optional<std::string> Rname;
    std::optional<std::string> Star;

    static RVHotelList hotellistWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
