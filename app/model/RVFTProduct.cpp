/*
 * Extracts the trips of an itinerary reply: the list builder finds "TripList" and has
 * productWithdict convert its elements, leaving each trip's day descriptions as JSON.
 */
#include "model/RVFTProduct.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVFTProduct RVFTProduct::productWithdict(const nlohmann::json& dict) {
    RVFTProduct model;
    model.TripName = textField(dict, "TripName");
    model.TripDays = textField(dict, "TripDays");
    model.FitDate = textField(dict, "FitDate");
    model.DayDescriptionList = asIsField(dict, "DayDescriptionList");
    return model;
}

std::vector<RVFTProduct> RVFTProduct::productListWithContent(const nlohmann::json& content) {
    return listOf(jsonField(content, "TripList"), productWithdict);
}

}  // namespace ravo
