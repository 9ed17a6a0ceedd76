/*
 * Fills a special-sale product detail from one flat JSON object. Single values, prices included,
 * become optional text, while the picture list, the module menu and the total stay JsonValue.
 */
#include "model/RVTemaiProductDetail5_3.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVTemaiProductDetail5_3 RVTemaiProductDetail5_3::productDetail(const nlohmann::json& dict) {
    RVTemaiProductDetail5_3 model;
    model.GoDate = textField(dict, "GoDate");
    model.Reason = textField(dict, "Reason");
    model.RavoProductID = textField(dict, "RavoProductID");
    model.RavoProductName = textField(dict, "RavoProductName");
    // Must stay JsonValue: this is a list of dictionaries, which an optional string could not
    // hold.
    model.RavoProductPicUrl = asIsField(dict, "RavoProductPicUrl");
    model.MinPrice = textField(dict, "MinPrice");
    model.MaxPrice = textField(dict, "MaxPrice");
    model.StartCity = textField(dict, "StartCity");
    model.GoTravelNum = textField(dict, "GoTravelNum");
    model.ProductTypeName = textField(dict, "ProductTypeName");
    model.IsFavoriteProduct = textField(dict, "IsFavoriteProduct");
    model.ModuleMenu = asIsField(dict, "ModuleMenu");
    model.total = asIsField(dict, "total");
    return model;
}

}  // namespace ravo
