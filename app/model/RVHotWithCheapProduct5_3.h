/*
 * Declares a plain value of optional texts that its static factory fills in one pass; prices,
 * times and sort keys stay text, so code that compares or adds them has to convert them first.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ravo {

// A special-cheap product of the combined hot-search reply.
struct RVHotWithCheapProduct5_3 {
    std::optional<std::string> days;
    std::optional<std::string> desc;
    std::optional<std::string> endTime;
    std::optional<std::string> goTravelNum;
    // Text like the other fields, in spite of the Int in its name.
    std::optional<std::string> goTravelNumInt;
    std::optional<std::string> iD;
    std::optional<std::string> name;
    std::optional<std::string> oldPrice;
    std::optional<std::string> orderBy;
    std::optional<std::string> picUrl;
    std::optional<std::string> price;
    std::optional<std::string> sort;
    std::optional<std::string> startTime;
    std::optional<std::string> ravoTravelClassID;

    static RVHotWithCheapProduct5_3 productWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
