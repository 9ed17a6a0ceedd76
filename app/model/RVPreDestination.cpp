/*
 * Reads a group's ID and its name, which comes from "NavLinkName", not "Name".
 */
#include "model/RVPreDestination.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVPreDestination RVPreDestination::destinationWithDict(const nlohmann::json& dict) {
    RVPreDestination model;
    model.ID = textField(dict, "ID");
    model.Name = textField(dict, "NavLinkName");
    return model;
}

}  // namespace ravo
