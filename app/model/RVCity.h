#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ravo {

// A departure city. Nothing creates one, so the cities that hold this type stay empty.
struct RVCity {
    std::uint64_t ID = 0;
    std::string CityName;
    std::string FristName;  // first letter of the name, spelled as the key is
    std::string IsHot;
    std::uint64_t IsHistory = 0;
    std::string isCurrent;

    static RVCity cityListWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
