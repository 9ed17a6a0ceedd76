#pragma once

#include <vector>

#include "foundation/JsonValue.h"

namespace ravo {

// One hotel of a free-tour package, with the open state of its cell.
struct RVHotelModel {
    JsonValue Hsynopsis;
    JsonValue Rname;
    JsonValue Star;
    JsonValue Hname;
    // Photo addresses.
    std::vector<JsonValue> HotelImages;
    JsonValue Address;
    JsonValue Breakfast;
    JsonValue Cx;
    JsonValue Hid;
    bool isOpen = false;

    static RVHotelModel getModelWithDic(const nlohmann::json& dict);
};

}  // namespace ravo
