/*
 * Reads one order row with three kinds of field: unconverted JSON for the date and pictures,
 * optional text for codes and names, and plain strings for the total and the travel class.
 */
#include "model/RVOrderList.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVOrderList RVOrderList::orderListWithDict(const nlohmann::json& dict) {
    RVOrderList model;
    model.CreateDate = asIsField(dict, "CreateDate");
    model.ImageUrls = asIsField(dict, "ImageUrls");
    model.LargeImageUrls = asIsField(dict, "LargeImageUrls");
    model.OrderCode = textField(dict, "OrderCode");
    model.OrderID = textField(dict, "OrderID");
    // Goes through formattedField because the member is a plain string, which has no disengaged
    // state to show that the total was absent.
    model.OrderTotal = formattedField(dict, "OrderTotal");
    model.OrderType = textField(dict, "OrderType");
    model.ProductCode = textField(dict, "ProductCode");
    model.ProductID = textField(dict, "ProductID");
    model.ProductName = textField(dict, "ProductName");
    model.ProductNameExtension = textField(dict, "ProductNameExtension");
    model.RavoTravelClassID = formattedField(dict, "RavoTravelClassID");
    model.SmallImageUrls = asIsField(dict, "SmallImageUrls");
    return model;
}

}  // namespace ravo
