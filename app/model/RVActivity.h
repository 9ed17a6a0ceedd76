/*
 * Holds an activity entry as optional texts beside one raw JSON value and a number that doesn't
 * come from the dictionary. Check an optional before dereferencing it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// An activity or topic entry.
struct RVActivity {
    std::optional<std::string> activityUrl;
    std::optional<std::string> hotTree;
    std::optional<std::string> iD;
    std::optional<std::string> name;
    JsonValue productID;
    std::optional<std::string> topicsID;
    std::optional<std::string> topicsImgUrl;
    std::optional<std::string> topicsImgUrlHorizontal;
    std::optional<std::string> topicsName;
    std::optional<std::string> type;
    std::optional<std::string> userAlreadyShare;
    std::optional<std::string> ravoTravelClassID;
    // activityWithDict leaves this at 0; whoever needs another value has to set it afterwards.
    std::int64_t tagIndex = 0;

    static RVActivity activityWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
