#pragma once

#include <vector>

#include "foundation/JsonValue.h"
#include "model/RVRavocoinMonthModel.h"

namespace ravo {

// One year of the coin log, with its months in reply order.
struct RVRavocoinYearModel {
    std::vector<RVRavocoinMonthModel> listRavoCoinMonthModel;
    JsonValue year;

    static RVRavocoinYearModel getModelWithDic(const nlohmann::json& dict);
    static std::vector<RVRavocoinYearModel> getModelListWithArr(const nlohmann::json& arr);
};

}  // namespace ravo
