/*
 * Reads one favourites row in a single pass, with no checks across fields and no derived values.
 * The three picture fields keep their JSON form and the others become optional texts, so the
 * choice of helper on each line has to agree with the member's type in the header.
 */
#include "model/RVProductList.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVProductList RVProductList::prodcutListWithDict(const nlohmann::json& dict) {
    RVProductList model;
    model.AddProductMaxPerson = textField(dict, "AddProductMaxPerson");
    model.AddProductMaxPersonDesc = textField(dict, "AddProductMaxPersonDesc");
    model.CommentCount = textField(dict, "CommentCount");
    // DateString and GoDate are read from separate keys; neither is parsed or built from the
    // other.
    model.DateString = textField(dict, "DateString");
    model.Days = textField(dict, "Days");
    model.DealRavoCoins = textField(dict, "DealRavoCoins");
    model.GoDate = textField(dict, "GoDate");
    // The picture fields use asIsField, which leaves it to the reader to find out what form the
    // value has before using it as a list or a text.
    model.ImageUrls = asIsField(dict, "ImageUrls");
    model.IsSpecialOffer = textField(dict, "IsSpecialOffer");
    model.IsTopOne = textField(dict, "IsTopOne");
    model.IsTrip = textField(dict, "IsTrip");
    model.IsYouZhongXuanYou = textField(dict, "IsYouZhongXuanYou");
    model.LargeImageUrls = asIsField(dict, "LargeImageUrls");
    model.PicTreeID = textField(dict, "PicTreeID");
    model.PresentRavoCoins = textField(dict, "PresentRavoCoins");
    model.ProductCode = textField(dict, "ProductCode");
    model.ProductID = textField(dict, "ProductID");
    model.ProductName = textField(dict, "ProductName");
    // ProductPrice, ReducePrice and ReturnMoney are stored as they are read, with no subtraction,
    // so a net price has to be worked out elsewhere.
    model.ProductPrice = textField(dict, "ProductPrice");
    model.ProductURL = textField(dict, "ProductURL");
    model.RecomNum = textField(dict, "RecomNum");
    model.ReducePrice = textField(dict, "ReducePrice");
    model.ReturnMoney = textField(dict, "ReturnMoney");
    model.RowNumber = textField(dict, "RowNumber");
    model.SaleCount = textField(dict, "SaleCount");
    model.Satisfaction = textField(dict, "Satisfaction");
    model.SaveTypeDesc = textField(dict, "SaveTypeDesc");
    model.SmallImageUrls = asIsField(dict, "SmallImageUrls");
    // Read with textField, while RVProductDetailList uses asIsField for the same key; code that
    // handles tags cannot be shared between the two without a conversion.
    model.Tag = textField(dict, "Tag");
    model.TypeName = textField(dict, "TypeName");
    model.RavoTravelClassID = textField(dict, "RavoTravelClassID");
    model.ProductTypeDesc = textField(dict, "ProductTypeDesc");
    return model;
}

}  // namespace ravo
