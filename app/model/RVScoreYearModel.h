#pragma once

#include <vector>

#include "foundation/JsonValue.h"
#include "model/RVScoreMonthModel.h"

namespace ravo {

// One year of the score log, with its months in reply order.
struct RVScoreYearModel {
    std::vector<RVScoreMonthModel> listScoreMonthModel;
    JsonValue year;

    static RVScoreYearModel getModelWithDic(const nlohmann::json& dict);
    static std::vector<RVScoreYearModel> getModelListWithArr(const nlohmann::json& arr);
};

}  // namespace ravo
