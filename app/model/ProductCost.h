#pragma once

#include <optional>
#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// One item of a product's booking notes.
struct ProductCost {
    std::optional<std::string> CostDesc;
    std::string CostTitle;
    // The whole element the item was built from.
    JsonValue dict;

    static ProductCost productCostWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
