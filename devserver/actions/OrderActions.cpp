// Orders: GetV5OrderListByUserID, GetOrderDetailByID, CancelOrder.
#include "devserver/actions/OrderReplies.h"
#include "devserver/core/Router.h"

namespace devserver {

namespace {

constexpr long long kPendingPayment = 1;
constexpr long long kAll = 100;
constexpr long long kPendingComment = 101;

// Decides whether an order belongs in the list that was asked for. An unknown condition matches
// nothing, so list() then answers success with no rows rather than an error.
bool inList(const Order& order, long long condition) {
    switch (condition) {
        case kPendingPayment:
            return order.payable();
        case kPendingComment:
            return order.state == OrderState::Travelled;
        case kAll:
            return true;
        default:
            return false;
    }
}

ActionResult list(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    // contains() goes first so that the lookup is not made for a missing key. The sizes themselves
    // are not used: orderRow puts the same photos under each of its image keys.
    if (!call.params.contains("ReqImageSize") || !call.params["ReqImageSize"].is_array()) {
        return ActionResult::fail(Failure::BadRequest, "ReqImageSize必须为数组");
    }
    const long long condition = call.integerOr("ListCondition", kAll);
    const Paging page = call.paging(20);
    nlohmann::json rows = nlohmann::json::array();
    long long seen = 0;
    for (const Order* order : call.state().orders.ofUser(user->id)) {
        if (!inList(*order, condition)) continue;
        // The filter runs before the count, so pages are cut from the matching orders only. With
        // 25 matches among 50 orders, first() at 20 and a size of 20 give the last 5 matches.
        if (seen++ < page.first() || static_cast<long long>(rows.size()) >= page.size) continue;
        rows.push_back(orderRow(*order, call.context));
    }
    return ActionResult::success({{"OrderList", std::move(rows)}});
}

ActionResult detail(ActionCall& call) {
    ActionResult failure;
    const Order* order = requireOwnOrder(call, failure);
    if (!order) return failure;
    return ActionResult::success(orderDetail(*order, call.context));
}

ActionResult cancel(ActionCall& call) {
    ActionResult failure;
    Order* order = requireOwnOrder(call, failure);
    if (!order) return failure;
    const std::string reason = call.textOr("CancelReason", "");
    // The reason must be one capital letter from A to L. A missing one reads as empty and fails on
    // its size, before reason[0] is looked at.
    if (reason.size() != 1 || reason[0] < 'A' || reason[0] > 'L') {
        return ActionResult::fail(Failure::BadRequest, "请选择取消原因");
    }
    // Checked before anything is written, so a refused order keeps its state and reason.
    if (!order->payable()) return ActionResult::fail(Failure::BadRequest, "该订单不能取消");
    order->state = OrderState::Cancelled;
    order->cancelReason = reason;
    return ActionResult::success({}, "订单已取消");
}

}  // namespace

void addOrderActions(Router& router) {
    router.action("/Api/MobileOrder450/GetV5OrderListByUserID", Generation::Old, list);
    router.action("/Api/MobileOrder450/GetOrderDetailByID", Generation::Old, detail);
    router.action("/Api/MobileOrder450/CancelOrder", Generation::Old, cancel);
}

}  // namespace devserver
