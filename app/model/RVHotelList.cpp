/*
 * Reads one hotel object into a model of optional texts, except for the photo list, which keeps
 * its JSON form.
 */
#include "model/RVHotelList.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVHotelList RVHotelList::hotellistWithDict(const nlohmann::json& dict) {
    RVHotelList model;
    model.Address = textField(dict, "Address");
    model.Breakfast = textField(dict, "Breakfast");
    model.Cx = textField(dict, "Cx");
    model.Hid = textField(dict, "Hid");
    model.Hname = textField(dict, "Hname");
    // Uses asIsField because the member is a JsonValue; RVHotelModel stores the same key as a
    // vector of elements.
    model.HotelImages = asIsField(dict, "HotelImages");
    model.Hsynopsis = textField(dict, "Hsynopsis");
    model.Rname = textField(dict, "Rname");
    model.Star = textField(dict, "Star");
    return model;
}

}  // namespace ravo
