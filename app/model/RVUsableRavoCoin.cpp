/*
 * Reads a JSON array of usable coin batches, with getModelWithDic applied to its elements. The
 * three values stay JsonValue, so readers convert them as needed.
 */
#include "model/RVUsableRavoCoin.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVUsableRavoCoin RVUsableRavoCoin::getModelWithDic(const nlohmann::json& dict) {
    RVUsableRavoCoin model;
    model.lostTime = asIsField(dict, "LostTime");
    model.ravoCode = asIsField(dict, "RavoCode");
    model.ravoCodeCount = asIsField(dict, "RavoCodeCount");
    return model;
}

std::vector<RVUsableRavoCoin> RVUsableRavoCoin::getModelListWithArr(const nlohmann::json& arr) {
    return listOf(&arr, getModelWithDic);
}

}  // namespace ravo
