#pragma once

#include <vector>

#include "foundation/JsonValue.h"
#include "model/RVRavoCoinModel.h"

namespace ravo {

// One month of the coin log, with its entries in reply order.
struct RVRavocoinMonthModel {
    std::vector<RVRavoCoinModel> listRavoCoinModel;
    JsonValue month;

    static RVRavocoinMonthModel getModelWithDic(const nlohmann::json& dict);
};

}  // namespace ravo
