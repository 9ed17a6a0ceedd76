#pragma once

#include "foundation/JsonValue.h"

namespace ravo {

// One entry of the coin log.
struct RVRavoCoinModel {
    // How the coins were earned or used.
    JsonValue method;
    JsonValue userCount;

    static RVRavoCoinModel getModelWithDic(const nlohmann::json& dict);
};

}  // namespace ravo
