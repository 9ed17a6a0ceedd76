#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ravo {

// One discount rule of a product; the rows test its fields against "<null>".
struct PreferentailM {
    std::string preDesc;
    std::string preTagBody;
    std::string preTagBodyColour;
    std::string preTagTop;
    // "1" or "2".
    std::string preType;

    static PreferentailM preWithDetail(const nlohmann::json& dict);
};

}  // namespace ravo
