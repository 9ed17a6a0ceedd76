/*
 * Turns stored orders into the JSON that the order actions send, and finds the order a request may
 * act on. The detail and cancel actions get their order through requireOwnOrder, while the list
 * action passes the user's orders straight to orderRow. Both reply builders only read the order
 * and look its product up by id, so they still answer when the catalog does not have that product.
 */
#include "devserver/actions/OrderReplies.h"

#include "devserver/actions/ProductReplies.h"
#include "devserver/core/Text.h"

namespace devserver {

namespace {

nlohmann::json orderPhotos(const Order& order, const Context& context) {
    const Product* product = context.state.catalog.product(order.productId);
    // A product missing from the catalog gives an empty photo list, not an error.
    return product ? photoUrls(*product, context) : nlohmann::json::array();
}

}  // namespace

// Checks the session, then the id, then the owner, and fills `failure` on each way out that
// returns null. The cancel action writes its change through the returned pointer.
Order* requireOwnOrder(ActionCall& call, ActionResult& failure) {
    User* user = call.sessionUser();
    if (!user) {
        failure = ActionCall::noSession();
        return nullptr;
    }
    const auto id = call.text("OrderID");
    Order* order = id ? call.state().orders.find(*id) : nullptr;
    // An unknown id and another user's order get the same answer, so the reply does not reveal
    // that the other order exists. The null test must come first because order->userId is read
    // right after it.
    if (!order || order->userId != user->id) {
        failure = ActionResult::fail(Failure::NotFound, "订单不存在");
        return nullptr;
    }
    return order;
}

nlohmann::json orderRow(const Order& order, const Context& context) {
    const auto photos = orderPhotos(order, context);
    const Product* product = context.state.catalog.product(order.productId);
    // Besides the photos, only ProductCode needs the catalog, and it is empty when the product is
    // not there. The date keeps the first ten characters, so "2024-05-01 10:20:30" would go out as
    // "2024-05-01".
    return {{"CreateDate", order.created.substr(0, 10)},
            {"ImageUrls", photos},
            {"LargeImageUrls", photos},
            {"OrderCode", order.code},
            {"OrderID", order.id},
            {"OrderTotal", money(order.total)},
            {"OrderType", order.stateText()},
            {"ProductCode", product ? product->code : std::string()},
            {"ProductID", order.productId},
            {"ProductName", order.productName},
            {"ProductNameExtension", order.goDate + "出发 " + std::to_string(order.adults) + "成人" +
                                         std::to_string(order.children) + "儿童"},
            {"RavoTravelClassID", order.classId},
            {"SmallImageUrls", photos}};
}

nlohmann::json orderDetail(const Order& order, const Context& context) {
    nlohmann::json subs = nlohmann::json::array();
    // Each sub-order carries the parent's id and shows its paid state twice, as text and as a
    // flag. An order without sub-orders sends an empty array.
    for (const auto& sub : order.subOrders) {
        subs.push_back({{"OrderID", order.id},
                        {"OrderSonAmt", money(sub.amount)},
                        {"OrderSonCode", sub.code},
                        {"OrderSonID", sub.id},
                        {"OrderStatus", sub.paid ? "已支付" : "未支付"},
                        {"OrderStatusFlg", sub.paid ? "1" : "0"}});
    }
    // Counts and flags go out as text. OrderStatusCode is the enum's own number, so changing the
    // values of OrderState changes what the app receives.
    return {{"CanCCB_M", order.payable() ? "Y" : "N"},
            {"CanCancel", order.state == OrderState::Intent ? "Y" : "N"},
            {"CanComment", order.state == OrderState::Travelled ? "Y" : "N"},
            {"Child", std::to_string(order.children)},
            {"GoDate", order.goDate},
            {"InvokeMothed", "GetOrderDetailByID"},
            {"OrderCode", order.code},
            {"OrderID", order.id},
            {"OrderPhone", order.contactPhone},
            {"OrderProcess", std::to_string(order.process())},
            {"OrderSonList", std::move(subs)},
            {"OrderStatus", order.statusText()},
            {"OrderStatusCode", std::to_string(static_cast<int>(order.state))},
            {"OrderUserName", order.contactName},
            {"Person", std::to_string(order.adults)},
            // A cancelled order owes nothing, whatever was left unpaid.
            {"PrepayMent", money(order.payable() ? order.due() : 0)},
            {"ProductID", order.productId},
            {"ProductName", order.productName},
            {"ProductURL", context.webUrl("/trip/wap/" + order.productId + ".html")},
            {"Safety", "旅游意外险"},
            {"SmallImageUrls", orderPhotos(order, context)},
            {"StartCity", order.startCity},
            {"RavoTravelClassID", order.classId}};
}

}  // namespace devserver
