#pragma once

#include "foundation/JsonValue.h"

namespace ravo {

// One member message of the system-message list.
struct RVMyMessage {
    JsonValue ActivityType;
    JsonValue ActivityTypeIconUrl;
    JsonValue ID;
    // Read as a whole number: 3 opens the product of a "/AppDetail/" address.
    JsonValue JumpType;
    JsonValue NoticeBoardContent;
    JsonValue NoticeBoardTitle;
    JsonValue ReadFlag;
    JsonValue WinningTime;

    static RVMyMessage myMessageWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
