/*
 * Reads one score-log entry from JSON, keeping both values as JsonValue instead of turning them
 * into text.
 */
#include "model/RVScoreModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVScoreModel RVScoreModel::getModelWithDic(const nlohmann::json& dict) {
    RVScoreModel model;
    model.method = asIsField(dict, "Method");
    model.userCount = asIsField(dict, "UserCount");
    return model;
}

}  // namespace ravo
