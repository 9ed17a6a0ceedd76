#pragma once

#include "foundation/JsonValue.h"

namespace ravo {

// One entry of the score log.
struct RVScoreModel {
    // How the score were earned or used.
    JsonValue method;
    JsonValue userCount;

    static RVScoreModel getModelWithDic(const nlohmann::json& dict);
};

}  // namespace ravo
