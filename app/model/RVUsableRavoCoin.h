#pragma once

#include <vector>

#include "foundation/JsonValue.h"

namespace ravo {

// One batch of loyalty coins that can still be used.
struct RVUsableRavoCoin {
    JsonValue lostTime;
    JsonValue ravoCode;
    JsonValue ravoCodeCount;

    static RVUsableRavoCoin getModelWithDic(const nlohmann::json& dict);
    static std::vector<RVUsableRavoCoin> getModelListWithArr(const nlohmann::json& arr);
};

}  // namespace ravo
