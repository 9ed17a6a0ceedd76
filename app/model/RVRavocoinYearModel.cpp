/*
 * Drives the coin-log parse from the top: a reply array becomes years, each year parses its
 * months, and each month its own entries.
 */
#include "model/RVRavocoinYearModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVRavocoinYearModel RVRavocoinYearModel::getModelWithDic(const nlohmann::json& dict) {
    RVRavocoinYearModel model;
    model.listRavoCoinMonthModel =
        listOf(jsonField(dict, "ListUserLogMonth"), RVRavocoinMonthModel::getModelWithDic);
    model.year = asIsField(dict, "Year");
    return model;
}

std::vector<RVRavocoinYearModel> RVRavocoinYearModel::getModelListWithArr(const nlohmann::json& arr) {
    // The array itself is the list here, so it goes in directly, without a key lookup.
    return listOf(&arr, getModelWithDic);
}

}  // namespace ravo
