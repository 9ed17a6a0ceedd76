/*
 * Builds card movements singly or from a whole array, turning the amount into a plain string and
 * leaving the type, time and note as JSON.
 */
#include "model/RVEntityRecordModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVEntityRecordModel RVEntityRecordModel::getModelWithDic(const nlohmann::json& dict) {
    RVEntityRecordModel model;
    model.opType = asIsField(dict, "OpType");
    model.opMoney = formattedField(dict, "OpMoney");
    model.createTime = asIsField(dict, "CreateTime");
    model.note = asIsField(dict, "Note");
    return model;
}

std::vector<RVEntityRecordModel> RVEntityRecordModel::getModelListWithArr(const nlohmann::json& arr) {
    // The single-entry builder serves as the element converter.
    return listOf(&arr, getModelWithDic);
}

}  // namespace ravo
