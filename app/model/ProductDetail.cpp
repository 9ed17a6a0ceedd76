/*
 * Flattens one product reply into a value the screens can read without touching the JSON again.
 * Single values become plain strings, nested lists and dictionaries stay JSON, and the itinerary
 * becomes typed days through DayFlight. The departure date is then split into its parts, which has
 * to come after GoDate is filled.
 */
#include "model/ProductDetail.h"

#include "foundation/JsonRead.h"

namespace ravo {

ProductDetail ProductDetail::productDetailWithDict(const nlohmann::json& dict) {
    ProductDetail model;
    model.ResponseDTO = formattedField(dict, "ResponseDTO");
    model.ProductID = formattedField(dict, "ProductID");
    model.ProductName = formattedField(dict, "ProductName");
    model.VisaUrl = formattedField(dict, "VisaUrl");
    model.StartCity = formattedField(dict, "StartCity");
    model.ProductCode = formattedField(dict, "ProductCode");
    model.IsFavoriteProduct = formattedField(dict, "IsFavoriteProduct");
    model.CheapPrice = formattedField(dict, "CheapPrice");
    model.MinPrice = formattedField(dict, "MinPrice");
    model.MobilePrice = formattedField(dict, "MobilePrice");
    model.SpecialrateMark = formattedField(dict, "SpecialrateMark");
    model.RavoTravelClassID = formattedField(dict, "RavoTravelClassID");
    model.RavoTravelClass = formattedField(dict, "RavoTravelClass");
    model.GoTravelNum = formattedField(dict, "GoTravelNum");
    model.ExcuteTime = formattedField(dict, "ExcuteTime");
    model.JouneryURL = formattedField(dict, "JouneryURL");
    model.LstProductImg = asIsField(dict, "LstProductImg");
    model.CheapTips = asIsField(dict, "CheapTips");
    model.GoDate = formattedField(dict, "GoDate");
    model.TuiJianReasonDesc = asIsField(dict, "TuiJianReasonDesc");
    model.DicTipsDesc = asIsField(dict, "DicTipsDesc");
    // The only nested list converted here: DayFlight::dayFlightWithDict is handed to listOf as the
    // builder for its elements.
    model.LstTravelJourneryBasic =
        listOf(jsonField(dict, "LstTravelJourneryBasic"), DayFlight::dayFlightWithDict);
    model.TalkBackCount = formattedField(dict, "TalkBackCount");
    model.TalkBacks = asIsField(dict, "TalkBacks");
    model.Satisfaction = formattedField(dict, "Satisfaction");
    model.SatisfactionDetail = asIsField(dict, "SatisfactionDetail");
    model.TalkBackContent = formattedField(dict, "TalkBackContent");
    model.TalkBackTime = formattedField(dict, "TalkBackTime");
    model.UserName = formattedField(dict, "UserName");
    // Only "-" separates the parts: "2015-06-01 08:00" gives the day "01 08:00".
    const std::string& date = model.GoDate;
    const auto first = date.find('-');
    const auto second = first == std::string::npos ? first : date.find('-', first + 1);
    // Two separators are the minimum: "2015-06" has one, so year, month and day all stay unset
    // rather than partly filled.
    if (second != std::string::npos) {
        // A third "-" ends the day; without one the day runs to the end of the text.
        const auto third = date.find('-', second + 1);
        model.year = date.substr(0, first);
        model.month = date.substr(first + 1, second - first - 1);
        // For "2015-06-01" the separators are at 4 and 7, giving "2015", then 2 characters from 5,
        // "06", and the rest from 8, "01".
        model.day = date.substr(second + 1, third == std::string::npos ? third : third - second - 1);
    }
    return model;
}

}  // namespace ravo
