// Gift cards: ValidateGiftCard, PayOrderByGiftCard. The screen posts them itself, without a user.
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"

namespace devserver {

namespace {

// The card named by the request, once its three grid cells check out; null with `failure` set.
GiftCard* checkedCard(ActionCall& call, ActionResult& failure) {
    // A request without a number is treated like an unknown card. Both validate and pay go through
    // these checks, so pay does not rely on an earlier validate call.
    const auto number = call.text("GiftCardNO");
    GiftCard* card = number ? call.state().wallet.card(*number) : nullptr;
    if (!card) {
        failure = ActionResult::fail(Failure::NotFound, "代金卡不存在");
        return nullptr;
    }
    // Tested before checkCard, so a card that has reached the limit is refused even with the right
    // cells.
    if (card->failures >= Wallet::kMaxFailures) {
        failure = ActionResult::fail(Failure::BadRequest, "3次验证错误，该卡已锁定");
        return nullptr;
    }
    if (!call.state().wallet.checkCard(*card, call.textOr("GiftCardCode", ""),
                                       call.textOr("GiftCardPassword", ""))) {
        failure = ActionResult::fail(Failure::BadRequest, "代金卡密码错误");
        return nullptr;
    }
    return card;
}

// Reads the balance without changing it, so both amounts in the reply are the same.
ActionResult validate(ActionCall& call) {
    ActionResult failure;
    const GiftCard* card = checkedCard(call, failure);
    if (!card) return failure;
    return ActionResult::success({{"InvokeMothed", "ValidateGiftCard"},
                                  {"GiftCardAmt", money(card->balance)},
                                  {"RemainAmt", money(card->balance)}});
}

// Settles every check on card, amount, order and sub-order before any money moves.
ActionResult pay(ActionCall& call) {
    ActionResult failure;
    GiftCard* card = checkedCard(call, failure);
    if (!card) return failure;
    const auto amount = parseNumber(call.textOr("PayAmt", ""));
    if (!amount || *amount <= 0) return ActionResult::fail(Failure::BadRequest, "支付金额错误");
    // The half-cent margin absorbs floating-point error: against a balance of 10.00, 10.004 passes
    // and 10.01 is refused.
    if (*amount > card->balance + 0.005) return ActionResult::fail(Failure::BadRequest, "代金卡余额不足");
    auto& orders = call.state().orders;
    Order* order = orders.find(call.textOr("OrderID", ""));
    if (!order) return ActionResult::fail(Failure::NotFound, "订单不存在");
    std::string sub = call.textOr("OrderSonID", "0");
    // The web pay host names a sub-order as its pages do: "S_<OrderID>_<OrderSonID>".
    if (sub.rfind("S_", 0) == 0) {
        std::string named;
        // The order inside the name must be the very one OrderID found; named then supplies the
        // plain sub-order for the steps below.
        if (orders.findPayable(sub, named) != order) return ActionResult::fail(Failure::NotFound, "订单不存在");
        sub = named;
    }
    // "0", which is also the default, and an empty OrderSonID are treated alike from here on.
    if (sub == "0") sub.clear();
    const double due = order->dueOf(sub);
    // The same half cent counts as nothing due, so a remainder left by rounding cannot be paid
    // again.
    if (!order->payable() || due <= 0.005) return ActionResult::fail(Failure::BadRequest, "该订单无需支付");
    // A card may pay part of what is due, never more.
    if (*amount > due + 0.005) return ActionResult::fail(Failure::BadRequest, "支付金额超过应付金额");
    // The balance drops only after the order has accepted the payment; a refusal here leaves the
    // card untouched.
    if (!orders.pay(*order, *amount, sub)) return ActionResult::fail(Failure::BadRequest, "该订单无需支付");
    card->balance -= *amount;
    return ActionResult::success(
        {{"InvokeMothed", "PayOrderByGiftCard"}, {"RemainAmt", money(card->balance)}}, "支付成功");
}

}  // namespace

void addGiftCardActions(Router& router) {
    router.action("/Api/MobileOrder450/ValidateGiftCard", Generation::Old, validate);
    router.action("/Api/MobileOrder450/PayOrderByGiftCard", Generation::Old, pay);
}

}  // namespace devserver
