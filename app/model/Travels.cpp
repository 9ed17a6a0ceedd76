/*
 * Reads one departure date through formattedField into plain strings, so these members, unlike
 * optionals, have no separate unset state to test for.
 */
#include "model/Travels.h"

#include "foundation/JsonRead.h"

namespace ravo {

Travels Travels::travelWithDict(const nlohmann::json& dict) {
    Travels model;
    model.ChildPrice = formattedField(dict, "ChildPrice");
    model.PersonPrice = formattedField(dict, "PersonPrice");
    model.RemainCount = formattedField(dict, "RemainCount");
    model.TravelLineDate = formattedField(dict, "TravelLineDate");
    model.TravelLineID = formattedField(dict, "TravelLineID");
    return model;
}

}  // namespace ravo
