/*
 * Builds one month of the coin log by running RVRavoCoinModel's parser over "ListUserLogInfo"; the
 * month itself stays JsonValue.
 */
#include "model/RVRavocoinMonthModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVRavocoinMonthModel RVRavocoinMonthModel::getModelWithDic(const nlohmann::json& dict) {
    RVRavocoinMonthModel model;
    model.listRavoCoinModel = listOf(jsonField(dict, "ListUserLogInfo"), RVRavoCoinModel::getModelWithDic);
    model.month = asIsField(dict, "Month");
    return model;
}

}  // namespace ravo
