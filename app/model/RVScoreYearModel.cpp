/*
 * Drives the score-log parse from the top: a reply array becomes years, and each year hands
 * "ListScoreMonth" to the month parser, which reads the entries.
 */
#include "model/RVScoreYearModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVScoreYearModel RVScoreYearModel::getModelWithDic(const nlohmann::json& dict) {
    RVScoreYearModel model;
    model.listScoreMonthModel = listOf(jsonField(dict, "ListScoreMonth"), RVScoreMonthModel::getModelWithDic);
    model.year = asIsField(dict, "Year");
    return model;
}

std::vector<RVScoreYearModel> RVScoreYearModel::getModelListWithArr(const nlohmann::json& arr) {
    return listOf(&arr, getModelWithDic);
}

}  // namespace ravo
