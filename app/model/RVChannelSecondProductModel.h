#pragma once

#include <string>
#include <vector>

#include "foundation/JsonValue.h"

namespace ravo {

// A navigation-link entry of the second kind, with its travel class.
struct RVChannelSecondProductModel {
    std::string Id;
    std::string MinPrice;
    JsonValue MobileNavIconUrl;
    JsonValue MobileSearchKeyWord;
    JsonValue NavLinkName;
    JsonValue NavLinkUrl;
    std::string RavoTravelClassId;

    static RVChannelSecondProductModel getModelWithDic(const nlohmann::json& dict);
    static std::vector<RVChannelSecondProductModel> getModelListWithArray(const nlohmann::json& arr);
};

}  // namespace ravo
