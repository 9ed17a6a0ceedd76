#pragma once

#include <optional>
#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// The detail of one product as the group-tour and free-tour detail screens show it.
struct RVFTProductDetail {
    std::optional<std::string> CheapPrice;
    // List of discount tag texts.
    JsonValue CheapTips;
    std::optional<std::string> GoCity;
    std::optional<std::string> GoDate;
    std::optional<std::string> MinPrice;
    // List of photo dictionaries with "ImgUrl".
    JsonValue PicList;
    // Dictionary with "Desc" and "PicList".
    JsonValue ProductFeature;
    std::optional<std::string> Desc;
    std::optional<std::string> ProductId;
    std::optional<std::string> ProductName;
    std::optional<std::string> Name;
    std::optional<std::string> PicUrl;
    // Dictionary with "Name", "PicUrl" and "Desc".
    JsonValue TuiJianReason;
    std::optional<std::string> ProductType;
    // "1" or "0"; the detail screens rewrite it.
    std::optional<std::string> IsFavoriteProductP;
    std::optional<std::string> ProductCode;
    // Whether the recommendation text is shown whole.
    bool isSpread = false;
    std::optional<std::string> IsOX;
    std::optional<std::string> IsPraise;

    static RVFTProductDetail productDetailWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
