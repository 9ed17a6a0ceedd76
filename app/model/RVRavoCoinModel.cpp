/*
 * Reads one coin-log entry from JSON; both values stay JsonValue, so their type is not fixed here.
 */
#include "model/RVRavoCoinModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVRavoCoinModel RVRavoCoinModel::getModelWithDic(const nlohmann::json& dict) {
    RVRavoCoinModel model;
    model.method = asIsField(dict, "Method");
    model.userCount = asIsField(dict, "UserCount");
    return model;
}

}  // namespace ravo
