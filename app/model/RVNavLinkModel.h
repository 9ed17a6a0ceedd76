/*
 * Declares an entry of unconverted JSON values with one factory for a single object and one for an
 * array.
 */
#pragma once

#include <vector>

#include "foundation/JsonValue.h"

namespace ravo {

// A navigation-link entry.
struct RVNavLinkModel {
    JsonValue Id;
    // A JsonValue, not a number, so convert it before comparing prices.
    JsonValue MinPrice;
    JsonValue MobileNavIconUrl;
    JsonValue MobileSearchKeyWord;
    JsonValue NavLinkName;
    JsonValue NavLinkUrl;

    static RVNavLinkModel getModelWithDic(const nlohmann::json& dict);
    static std::vector<RVNavLinkModel> getModelListWithArray(const nlohmann::json& arr);
};

}  // namespace ravo
