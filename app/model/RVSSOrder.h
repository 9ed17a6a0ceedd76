#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ravo {

// The booking limits of a special-sale departure.
struct RVSSOrder {
    std::optional<std::string> CutNum;
    std::optional<std::string> PersonNum;
    std::optional<std::string> TravelTypeName;

    static RVSSOrder orderWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
