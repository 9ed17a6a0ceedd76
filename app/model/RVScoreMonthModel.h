#pragma once

#include <vector>

#include "foundation/JsonValue.h"
#include "model/RVScoreModel.h"

namespace ravo {

// One month of the score log, with its entries in reply order.
struct RVScoreMonthModel {
    std::vector<RVScoreModel> listScoreModel;
    JsonValue month;

    static RVScoreMonthModel getModelWithDic(const nlohmann::json& dict);
};

}  // namespace ravo
