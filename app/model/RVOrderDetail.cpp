/*
 * Reads an order with its sub-orders and decides whether money may still be owed on it. The
 * factory stores the order's own fields as optional texts and the fields of the sub-orders as
 * unconverted JSON values. hasMoneyDue then works from PrepayMent and the OrderStatusFlg of the
 * sub-orders alone, so it needs a model on which those are already filled.
 */
#include "model/RVOrderDetail.h"

#include <algorithm>

#include "foundation/Conversion.h"
#include "foundation/FenAmount.h"
#include "foundation/JsonRead.h"

namespace ravo {

RVOrderDetail RVOrderDetail::orderDetailWithDict(const nlohmann::json& dict) {
    RVOrderDetail model;
    model.CanCCB_M = textField(dict, "CanCCB_M");
    model.CanCancel = textField(dict, "CanCancel");
    model.CanComment = textField(dict, "CanComment");
    model.Child = textField(dict, "Child");
    model.GoDate = textField(dict, "GoDate");
    model.InvokeMothed = textField(dict, "InvokeMothed");
    model.OrderCode = textField(dict, "OrderCode");
    model.OrderID = textField(dict, "OrderID");
    model.OrderPhone = textField(dict, "OrderPhone");
    model.OrderProcess = textField(dict, "OrderProcess");
    model.OrderStatus = textField(dict, "OrderStatus");
    model.OrderStatusCode = textField(dict, "OrderStatusCode");
    model.OrderUserName = textField(dict, "OrderUserName");
    model.Person = textField(dict, "Person");
    model.PrepayMent = textField(dict, "PrepayMent");
    model.ProductID = textField(dict, "ProductID");
    model.ProductName = textField(dict, "ProductName");
    model.ProductURL = textField(dict, "ProductURL");
    model.Safety = textField(dict, "Safety");
    model.SmallImageUrls = textField(dict, "SmallImageUrls");
    model.StartCity = textField(dict, "StartCity");
    model.RavoTravelClassID = textField(dict, "RavoTravelClassID");
    // RVOrderSonList has no factory of its own, so this lambda builds each sub-order for listOf.
    model.OrderSonList = listOf(jsonField(dict, "OrderSonList"), [](const nlohmann::json& element) {
        RVOrderSonList subOrder;
        subOrder.OrderID = asIsField(element, "OrderID");
        subOrder.OrderSonAmt = asIsField(element, "OrderSonAmt");
        subOrder.OrderSonCode = asIsField(element, "OrderSonCode");
        subOrder.OrderSonID = asIsField(element, "OrderSonID");
        subOrder.OrderStatus = asIsField(element, "OrderStatus");
        subOrder.OrderStatusFlg = asIsField(element, "OrderStatusFlg");
        return subOrder;
    });
    return model;
}

// The amount is tested first and settles the answer unless it reads as zero. With a zero amount,
// flags "1" and "0" give true through the second sub-order, while "1" and "1", or no sub-orders,
// give false.
bool RVOrderDetail::hasMoneyDue() const {
    // A missing amount is passed on as empty text, so isZeroAmount must not take empty text for
    // zero, or an unknown amount would count as settled.
    if (!isZeroAmount(PrepayMent.value_or(""))) return true;
    return std::any_of(OrderSonList.begin(), OrderSonList.end(), [](const RVOrderSonList& sub) {
        // The flag is stored unconverted, so it is turned into text before the comparison; one
        // that yields no text becomes empty and does not count as unpaid.
        return toString(sub.OrderStatusFlg.get()).value_or("") == "0";
    });
}

}  // namespace ravo
