/*
 * Reads the product detail for the tour screens, with single values as optional texts and the
 * lists and dictionaries as JSON. isSpread isn't read here, so a newly built detail starts with
 * the recommendation collapsed.
 */
#include "model/RVFTProductDetail.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVFTProductDetail RVFTProductDetail::productDetailWithDict(const nlohmann::json& dict) {
    RVFTProductDetail model;
    model.CheapPrice = textField(dict, "CheapPrice");
    model.CheapTips = asIsField(dict, "CheapTips");
    model.GoCity = textField(dict, "GoCity");
    model.GoDate = textField(dict, "GoDate");
    model.MinPrice = textField(dict, "MinPrice");
    model.PicList = asIsField(dict, "PicList");
    model.ProductFeature = asIsField(dict, "ProductFeature");
    model.Desc = textField(dict, "Desc");
    // The key ends in "Id" here, while ProductDetail reads "ProductID".
    model.ProductId = textField(dict, "ProductId");
    model.ProductName = textField(dict, "ProductName");
    // Name, PicUrl and Desc come from the top level, not from the equally named keys inside
    // TuiJianReason.
    model.Name = textField(dict, "Name");
    model.PicUrl = textField(dict, "PicUrl");
    model.TuiJianReason = asIsField(dict, "TuiJianReason");
    model.ProductType = textField(dict, "ProductType");
    model.IsFavoriteProductP = textField(dict, "IsFavoriteProductP");
    model.ProductCode = textField(dict, "ProductCode");
    model.IsOX = textField(dict, "IsOX");
    model.IsPraise = textField(dict, "IsPraise");
    return model;
}

}  // namespace ravo
