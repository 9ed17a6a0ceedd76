#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/JsonValue.h"
#include "model/DayFlight.h"

namespace ravo {

// The detail of one product as the older product screens load it.
struct ProductDetail {
    std::string ResponseDTO;
    std::string ProductID;
    std::string ProductName;
    std::string VisaUrl;
    std::string StartCity;
    std::string ProductCode;
    std::string IsFavoriteProduct;
    std::string CheapPrice;
    std::string MinPrice;
    std::string MobilePrice;
    std::string SpecialrateMark;
    std::string RavoTravelClassID;
    std::string RavoTravelClass;
    std::string GoTravelNum;
    std::string ExcuteTime;
    std::string JouneryURL;
    // List of photo addresses.
    JsonValue LstProductImg;
    // List of discount tag texts.
    JsonValue CheapTips;
    // Nearest departure date, year, month and day joined by "-".
    std::string GoDate;
    // List of dictionaries whose "Value" is a reason.
    JsonValue TuiJianReasonDesc;
    // List of information rows with "Value" and "Key".
    JsonValue DicTipsDesc;
    std::vector<DayFlight> LstTravelJourneryBasic;
    std::string TalkBackCount;
    // List of review dictionaries.
    JsonValue TalkBacks;
    std::string Satisfaction;
    JsonValue SatisfactionDetail;
    std::string TalkBackContent;
    std::string TalkBackTime;
    std::string UserName;
    // The first three parts of `GoDate` split at every "-", unchanged; absent when there are fewer.
    std::optional<std::string> year;
    std::optional<std::string> month;
    std::optional<std::string> day;

    static ProductDetail productDetailWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
