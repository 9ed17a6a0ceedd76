/*
 * Reads one product row into optional texts and keeps only the tags as JSON.
 */
#include "model/RVProductDetailList.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVProductDetailList RVProductDetailList::productListWithDict(const nlohmann::json& dict) {
    RVProductDetailList model;
    model.ID = textField(dict, "ID");
    model.ProductName = textField(dict, "ProductName");
    model.ProductCode = textField(dict, "ProductCode");
    // No sum or discount is worked out here: Price, SavePrice, BackCash and MobileCheap are passed
    // on as separate texts.
    model.Price = textField(dict, "Price");
    model.SavePrice = textField(dict, "SavePrice");
    model.BackCash = textField(dict, "BackCash");
    model.MobileCheap = textField(dict, "MobileCheap");
    model.Days = textField(dict, "Days");
    model.ProductURL = textField(dict, "ProductURL");
    model.ImgUrl = textField(dict, "ImgUrl");
    // Stored as text, not bool: testing the optional tells whether there is a value, not what the
    // flag says.
    model.IsSpecialOffer = textField(dict, "IsSpecialOffer");
    model.GoTravelNum = textField(dict, "GoTravelNum");
    model.GoDate = textField(dict, "GoDate");
    model.RavoTravelClassID = textField(dict, "RavoTravelClassID");
    model.StartCity = textField(dict, "StartCity");
    model.IsPraise = textField(dict, "IsPraise");
    // Kept unconverted so that a list stays a list; textField would not suit the JsonValue member.
    model.Tag = asIsField(dict, "Tag");
    return model;
}

}  // namespace ravo
