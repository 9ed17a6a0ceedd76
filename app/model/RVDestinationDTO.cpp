/*
 * Reads one keyword entry for RVDestinationClass, which passes this builder to listOf. Seven
 * values become plain strings.
 */
#include "model/RVDestinationDTO.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVDestinationDTO RVDestinationDTO::DestinationDTOWithDict(const nlohmann::json& dict) {
    RVDestinationDTO model;
    // The ID stays JSON, as in RVDestinationClass, so compare it as a JSON value and not as text.
    model.ID = asIsField(dict, "ID");
    model.LastEditTime = formattedField(dict, "LastEditTime");
    model.MobileNavIconURL = formattedField(dict, "MobileNavIconURL");
    model.MobileSearchKeyWord = formattedField(dict, "MobileSearchKeyWord");
    model.NavLinkName = formattedField(dict, "NavLinkName");
    model.NavPicUrl = formattedField(dict, "NavPicUrl");
    model.NavTypeName = formattedField(dict, "NavTypeName");
    model.ParentNavLinkID = formattedField(dict, "ParentNavLinkID");
    return model;
}

}  // namespace ravo
