/*
 * Describes a destination entry whose values may each be absent, the ID included. An empty
 * optional means no text was obtained, which differs from a present but empty string.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ravo {

// An entry of a destination group.
struct RVDestination {
    std::optional<std::string> ID;
    std::optional<std::string> LastEditTime;
    std::optional<std::string> MobileNavIconURL;
    std::optional<std::string> MobileSearchKeyWord;
    std::optional<std::string> NavLinkName;
    std::optional<std::string> NavPicUrl;
    std::optional<std::string> NavTypeName;
    std::optional<std::string> ParentNavLinkID;

    static RVDestination destinationWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
