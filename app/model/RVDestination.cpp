/*
 * Reads a destination entry with all eight values as optional texts. RVDestinationDTO reads the
 * same eight keys but stores plain strings and a raw ID, so the two types aren't interchangeable.
 */
#include "model/RVDestination.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVDestination RVDestination::destinationWithDict(const nlohmann::json& dict) {
    RVDestination model;
    model.ID = textField(dict, "ID");
    model.LastEditTime = textField(dict, "LastEditTime");
    model.MobileNavIconURL = textField(dict, "MobileNavIconURL");
    model.MobileSearchKeyWord = textField(dict, "MobileSearchKeyWord");
    model.NavLinkName = textField(dict, "NavLinkName");
    model.NavPicUrl = textField(dict, "NavPicUrl");
    model.NavTypeName = textField(dict, "NavTypeName");
    model.ParentNavLinkID = textField(dict, "ParentNavLinkID");
    return model;
}

}  // namespace ravo
