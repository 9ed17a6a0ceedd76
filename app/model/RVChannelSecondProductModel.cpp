/*
 * Builds link entries singly or from a whole array. The two ids and the price become plain
 * strings, while the link's name, address, icon and keyword stay JSON for the reader to interpret.
 */
#include "model/RVChannelSecondProductModel.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVChannelSecondProductModel RVChannelSecondProductModel::getModelWithDic(const nlohmann::json& dict) {
    RVChannelSecondProductModel model;
    model.Id = formattedField(dict, "Id");
    model.MinPrice = formattedField(dict, "MinPrice");
    model.MobileNavIconUrl = asIsField(dict, "MobileNavIconUrl");
    model.MobileSearchKeyWord = asIsField(dict, "MobileSearchKeyWord");
    model.NavLinkName = asIsField(dict, "NavLinkName");
    model.NavLinkUrl = asIsField(dict, "NavLinkUrl");
    model.RavoTravelClassId = formattedField(dict, "RavoTravelClassId");
    return model;
}

std::vector<RVChannelSecondProductModel> RVChannelSecondProductModel::getModelListWithArray(
    const nlohmann::json& arr) {
    // listOf takes a pointer, the form jsonField also returns, hence the address of the array.
    return listOf(&arr, getModelWithDic);
}

}  // namespace ravo
