#pragma once

#include <optional>
#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// One product row of the product list, the search results and the browsing history.
struct RVProductDetailList {
    std::optional<std::string> ID;
    std::optional<std::string> ProductName;
    std::optional<std::string> ProductCode;
    std::optional<std::string> Price;
    std::optional<std::string> SavePrice;
    std::optional<std::string> BackCash;
    std::optional<std::string> MobileCheap;
    std::optional<std::string> Days;
    std::optional<std::string> ProductURL;
    std::optional<std::string> ImgUrl;
    std::optional<std::string> IsSpecialOffer;
    std::optional<std::string> GoTravelNum;
    std::optional<std::string> GoDate;
    std::optional<std::string> RavoTravelClassID;
    std::optional<std::string> StartCity;
    std::optional<std::string> IsPraise;
    // List of tag texts.
    JsonValue Tag;

    static RVProductDetailList productListWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
