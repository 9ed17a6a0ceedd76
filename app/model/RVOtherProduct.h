#pragma once

#include <optional>
#include <vector>

#include "foundation/JsonValue.h"

namespace ravo {

// The optional extra item of a free-tour package.
struct RVOtherProduct {
    JsonValue Type;
    JsonValue Name;
    JsonValue UserTime;
    JsonValue Price;
    JsonValue Unit;
    std::vector<JsonValue> Num;
    JsonValue Desc;

    // No item for a JSON null; an item with empty fields for a missing value (nullptr).
    static std::optional<RVOtherProduct> getOtherProductWithDic(const nlohmann::json* dic);
};

}  // namespace ravo
