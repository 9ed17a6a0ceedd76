/*
 * Reads three special-sale values from one JSON object as optional text, so arithmetic on them
 * needs a conversion first.
 */
#include "model/RVSSOrder.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVSSOrder RVSSOrder::orderWithDict(const nlohmann::json& dict) {
    RVSSOrder model;
    model.CutNum = textField(dict, "CutNum");
    model.PersonNum = textField(dict, "PersonNum");
    model.TravelTypeName = textField(dict, "TravelTypeName");
    return model;
}

}  // namespace ravo
