#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "model/RVDestination.h"

namespace ravo {

// A destination group ("邮轮公司" holds the cruise lines).
struct RVPreDestination {
    // The group's entries: the factory leaves it empty, the client appends them.
    std::vector<RVDestination> DestinationDTO;
    std::optional<std::string> ID;
    std::optional<std::string> Name;

    static RVPreDestination destinationWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
