/*
 * Holds a voucher as raw JSON values only, so no member promises a particular kind such as text or
 * number.
 */
#pragma once

#include "foundation/JsonValue.h"

namespace ravo {

// One voucher.
struct RVDiYongQuan {
    JsonValue Desc;
    JsonValue EnableDate;
    JsonValue ID;
    JsonValue IsRead;
    JsonValue Price;
    JsonValue QuanCode;
    JsonValue QuanRecode;
    JsonValue Type;
    JsonValue UseArea;

    static RVDiYongQuan dyqWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
