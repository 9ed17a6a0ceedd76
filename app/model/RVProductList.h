/*
 * Declares a favourites row as a plain value, with optional texts for most of its data and JSON
 * values for the pictures. It has no methods besides its factory, so counts, prices and flags have
 * to be interpreted by the code that reads them.
 */
#pragma once

#include <optional>
#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// One row of the favourites list.
struct RVProductList {
    std::optional<std::string> AddProductMaxPerson;
    std::optional<std::string> AddProductMaxPersonDesc;
    // Counts such as this one, SaleCount and RecomNum are text; compared as they stand, "10" sorts
    // before "9".
    std::optional<std::string> CommentCount;
    std::optional<std::string> DateString;
    std::optional<std::string> Days;
    std::optional<std::string> DealRavoCoins;
    std::optional<std::string> GoDate;
    // A JsonValue, like LargeImageUrls and SmallImageUrls, and so handled differently from the
    // optional texts around it.
    JsonValue ImageUrls;
    // A flag held as text; an engaged optional means only that a value is present, not that the
    // answer is yes.
    std::optional<std::string> IsSpecialOffer;
    std::optional<std::string> IsTopOne;
    std::optional<std::string> IsTrip;
    std::optional<std::string> IsYouZhongXuanYou;
    JsonValue LargeImageUrls;
    std::optional<std::string> PicTreeID;
    std::optional<std::string> PresentRavoCoins;
    std::optional<std::string> ProductCode;
    std::optional<std::string> ProductID;
    std::optional<std::string> ProductName;
    std::optional<std::string> ProductPrice;
    std::optional<std::string> ProductURL;
    std::optional<std::string> RecomNum;
    std::optional<std::string> ReducePrice;
    std::optional<std::string> ReturnMoney;
    std::optional<std::string> RowNumber;
    std::optional<std::string> SaleCount;
    std::optional<std::string> Satisfaction;
    std::optional<std::string> SaveTypeDesc;
    JsonValue SmallImageUrls;
    // A text here, unlike the list of RVProductDetailList.
    std::optional<std::string> Tag;
    std::optional<std::string> TypeName;
    std::optional<std::string> RavoTravelClassID;
    std::optional<std::string> ProductTypeDesc;

    // The spelling "prodcut" is part of the name that callers use, so a rename has to change the
    // declaration, the definition and the calls together.
    static RVProductList prodcutListWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
