/*
 * Builds a class together with its entries, converting the nested "DestinationDTO" list through
 * RVDestinationDTO and leaving its own ID and name as JSON.
 */
#include "model/RVDestinationClass.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVDestinationClass RVDestinationClass::destinationClassWithDic(const nlohmann::json& dict) {
    RVDestinationClass model;
    model.destinationDTO =
        listOf(jsonField(dict, "DestinationDTO"), RVDestinationDTO::DestinationDTOWithDict);
    model.ID = asIsField(dict, "ID");
    model.NavLinkName = asIsField(dict, "NavLinkName");
    return model;
}

}  // namespace ravo
