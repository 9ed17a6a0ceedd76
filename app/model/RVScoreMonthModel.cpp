/*
 * Builds one month of the score log by running RVScoreModel's parser over "ListScoreInfo"; the
 * month itself stays JsonValue.
 */
#include "model/RVScoreMonthModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVScoreMonthModel RVScoreMonthModel::getModelWithDic(const nlohmann::json& dict) {
    RVScoreMonthModel model;
    model.listScoreModel = listOf(jsonField(dict, "ListScoreInfo"), RVScoreModel::getModelWithDic);
    model.month = asIsField(dict, "Month");
    return model;
}

}  // namespace ravo
