/*
 * Fills one product type from two differently keyed replies, so later code can use the same
 * members for either. Each factory assigns only the fields its own shape supplies and leaves the
 * others at their defaults.
 */
#include "model/RVProduct.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVProduct RVProduct::productWithDict(const nlohmann::json& dict) {
    RVProduct model;
    model.classID = textField(dict, "ClassID");
    model.className1 = textField(dict, "ClassName");
    model.goTravelNum = textField(dict, "GoTravelNum");
    model.iD = textField(dict, "ID");
    model.minPrice = textField(dict, "MinPrice");
    model.pictureURL = textField(dict, "PictureURL");
    model.productName = textField(dict, "ProductName");
    model.startCity = textField(dict, "StartCity");
    model.treeName = textField(dict, "TreeName");
    model.ProductType = textField(dict, "ProductType");
    model.locationName = textField(dict, "LocationName");
    return model;
}

// Shared members come from other keys in this shape: iD from "ProductID", minPrice from "Price"
// and pictureURL from "ImgURL".
RVProduct RVProduct::productWithDict1(const nlohmann::json& dict) {
    RVProduct model;
    model.iD = textField(dict, "ProductID");
    model.minPrice = textField(dict, "Price");
    model.pictureURL = textField(dict, "ImgURL");
    model.productName = textField(dict, "ProductName");
    // ProductType takes the travel class here; this key ends in "Id" and the next one in "ID", and
    // both spellings must stay exact.
    model.ProductType = textField(dict, "RavoTravelClassId");
    model.NewRavoTravelClassID = textField(dict, "NewRavoTravelClassID");
    model.HtmlURL = textField(dict, "HtmlURL");
    return model;
}

}  // namespace ravo
