#pragma once

#include <optional>
#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// One row of the signed-in user's order lists.
struct RVOrderList {
    JsonValue CreateDate;
    JsonValue ImageUrls;
    JsonValue LargeImageUrls;
    std::optional<std::string> OrderCode;
    std::optional<std::string> OrderID;
    std::string OrderTotal;
    std::optional<std::string> OrderType;
    std::optional<std::string> ProductCode;
    std::optional<std::string> ProductID;
    std::optional<std::string> ProductName;
    std::optional<std::string> ProductNameExtension;
    std::string RavoTravelClassID;
    // List of small picture addresses.
    JsonValue SmallImageUrls;

    static RVOrderList orderListWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
