/*
 * Holds a product from either reply shape without recording which factory built it, so readers
 * have to allow for fields that one of the shapes does not fill.
 */
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ravo {

// A product entry, read from either of two reply shapes.
struct RVProduct {
    std::optional<std::string> classID;
    std::optional<std::string> className1;
    std::optional<std::string> goTravelNum;
    std::optional<std::string> iD;
    std::optional<std::string> minPrice;
    std::optional<std::string> pictureURL;
    std::optional<std::string> productName;
    std::optional<std::string> startCity;
    std::optional<std::string> treeName;
    // Neither factory sets this, so it stays 0 until other code assigns it.
    std::int64_t tagIndex = 0;
    std::optional<std::string> ProductType;
    std::optional<std::string> locationName;
    std::optional<std::string> NewRavoTravelClassID;
    // Starts engaged, unlike the other optionals, so it has a value even after productWithDict,
    // which does not assign it.
    std::optional<std::string> HtmlURL = "";

    static RVProduct productWithDict(const nlohmann::json& dict);
    static RVProduct productWithDict1(const nlohmann::json& dict);
};

}  // namespace ravo
