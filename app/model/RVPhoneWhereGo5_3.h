/*
 * Declares a value type made up of optional texts, so a reader has to check a field before
 * dereferencing it and convert it before any arithmetic or date comparison.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ravo {

// A destination suggestion entry.
struct RVPhoneWhereGo5_3 {
    std::optional<std::string> days;
    std::optional<std::string> desc;
    std::optional<std::string> endTime;
    std::optional<std::string> goTravelNum;
    std::optional<std::string> iD;
    std::optional<std::string> name;
    std::optional<std::string> oldPrice;
    std::optional<std::string> orderBy;
    std::optional<std::string> picUrl;
    std::optional<std::string> price;
    std::optional<std::string> sort;
    std::optional<std::string> startTime;
    std::optional<std::string> ravoTravelClassID;

    // Returns a new value on each call and takes dict as const.
    static RVPhoneWhereGo5_3 phoneWhereGOWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
