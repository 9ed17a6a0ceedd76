#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ravo {

// A hot search keyword of the combined hot-search reply.
struct RVHotPoint5_3 {
    std::optional<std::string> imgUrl;
    std::optional<std::string> keyWord;

    static RVHotPoint5_3 hotWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
