#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ravo {

// One departure date of a product's calendar.
struct Travels {
    std::string ChildPrice;
    std::string PersonPrice;
    std::string RemainCount;
    // Year, month and day joined by "-".
    std::string TravelLineDate;
    std::string TravelLineID;

    static Travels travelWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
