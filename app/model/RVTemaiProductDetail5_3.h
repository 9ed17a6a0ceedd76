#pragma once

#include <optional>
#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// The detail of a special-sale product.
struct RVTemaiProductDetail5_3 {
    // "1990-01-01" or "暂无班期" when the product has no departure.
    std::optional<std::string> GoDate;
    // Recommendation text, an HTML fragment.
    std::optional<std::string> Reason;
    std::optional<std::string> RavoProductID;
    std::optional<std::string> RavoProductName;
    // List of dictionaries whose "imgPath" is a photo address.
    JsonValue RavoProductPicUrl;
    // "0" when the price is given on request.
    std::optional<std::string> MinPrice;
    std::optional<std::string> MaxPrice;
    std::optional<std::string> StartCity;
    std::optional<std::string> GoTravelNum;
    std::optional<std::string> ProductTypeName;
    // "1" or "0"; the detail screen rewrites it.
    std::optional<std::string> IsFavoriteProduct;
    // List of dictionaries with "ModuleName" and "ModuleID".
    JsonValue ModuleMenu;
    JsonValue total;

    static RVTemaiProductDetail5_3 productDetail(const nlohmann::json& dict);
};

}  // namespace ravo
