/*
 * Builds navigation entries from JSON, one at a time or from an array; the array form passes the
 * single-entry factory to listOf, so a key added to that factory reaches both paths.
 */
#include "model/RVNavLinkModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVNavLinkModel RVNavLinkModel::getModelWithDic(const nlohmann::json& dict) {
    RVNavLinkModel model;
    // Spelled "Id" here, not "ID" as in RVMyMessage; JSON keys are case-sensitive.
    model.Id = asIsField(dict, "Id");
    model.MinPrice = asIsField(dict, "MinPrice");
    model.MobileNavIconUrl = asIsField(dict, "MobileNavIconUrl");
    model.MobileSearchKeyWord = asIsField(dict, "MobileSearchKeyWord");
    model.NavLinkName = asIsField(dict, "NavLinkName");
    model.NavLinkUrl = asIsField(dict, "NavLinkUrl");
    return model;
}

std::vector<RVNavLinkModel> RVNavLinkModel::getModelListWithArray(const nlohmann::json& arr) {
    return listOf(&arr, getModelWithDic);
}

}  // namespace ravo
