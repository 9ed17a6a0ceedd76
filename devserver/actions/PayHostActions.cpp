// The payment host: GetPayConfig, GetAppPayData, and the notifications by which the payment
// channels report a paid order ("/notify/alipay", "/notify/wxpay", "/notify/unionpay").
#include "crypto/DesCbc.h"
#include "devserver/core/Dates.h"
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"

namespace devserver {

namespace {

// Recomputes the pay token from the request's own keys; either device digit is accepted.
bool tokenMatches(ActionCall& call, bool withOrderCode) {
    const auto token = call.text("Token");
    if (!token) return false;
    auto part = [&](const char* key) { return call.text(key).value_or("(null)"); };
    for (const char* digit : {"1", "3"}) {
        std::string plain = part("Timestamp") + part("ClientSource") + part("PhoneID") + part("PhoneIdfa") +
                            digit + part("PhoneVersion") + part("StartCity") + part("PayType") +
                            part("IsOrvex");
        if (withOrderCode) plain += part("OutOrderCode");
        if (crypto::desEncryptText(toLowerAscii(plain), call.context.keys.pay) == *token) return true;
    }
    return false;
}

std::optional<ActionResult> requestProblem(ActionCall& call, bool withOrderCode) {
    // The payment host is never told who the user is.
    if (call.params.contains("UserID") || call.params.contains("RavoToken")) {
        return ActionResult::fail(Failure::BadRequest, "支付请求不应包含用户信息");
    }
    if (!isPayTimestamp(call.textOr("Timestamp", "")))
        return ActionResult::fail(Failure::BadRequest, "时间戳错误");
    const std::string orvex = call.textOr("IsOrvex", "");
    if (orvex != "true" && orvex != "false") return ActionResult::fail(Failure::BadRequest, "IsOrvex错误");
    if (!tokenMatches(call, withOrderCode)) return ActionResult::fail(Failure::BadRequest, "Token校验失败");
    return std::nullopt;
}

ActionResult payConfig(ActionCall& call) {
    if (auto problem = requestProblem(call, false)) return *problem;
    const std::string type = call.textOr("PayType", "");
    if (type != "1" && type != "2") return ActionResult::fail(Failure::BadRequest, "PayType错误");
    return ActionResult::success({{"Configs", call.state().payConfig.configs(call.context.addresses.pay)}});
}

ActionResult unionPayData(ActionCall& call) {
    if (auto problem = requestProblem(call, true)) return *problem;
    if (call.text("PayType") != "3") return ActionResult::fail(Failure::BadRequest, "PayType错误");
    const std::string code = call.textOr("OutOrderCode", "");
    std::string subOrder;
    Order* order = call.state().orders.findByTradeNumber(code, subOrder);
    if (!order) return ActionResult::failWithCode("9997", "订单不存在");
    if (!order->payable()) return ActionResult::failWithCode("9996", "该订单已支付或已取消");
    return ActionResult::success({{"Data", call.state().wallet.openTransaction(code)}});
}

// Marks the order of a trade number paid; "success" or "fail" as the channels expect.
void settle(PageCall& call, HttpResponse& response, const std::optional<std::string>& tradeNumber) {
    std::string subOrder;
    Order* order = tradeNumber ? call.state().orders.findByTradeNumber(*tradeNumber, subOrder) : nullptr;
    const bool paid = order && call.state().orders.pay(*order, order->due(), subOrder);
    response.body = paid ? "success" : "fail";
}

std::optional<std::string> field(PageCall& call, std::string_view name) {
    auto value = call.form(name);
    return value ? value : call.query(name);
}

}  // namespace

void addPayHostActions(Router& router) {
    router.action("/GetPayConfig", Generation::Pay, payConfig);
    router.action("/GetAppPayData", Generation::Pay, unionPayData);
    router.page(Role::PayHost, "/notify/alipay", [](PageCall& call, HttpResponse& response) {
        if (field(call, "trade_status").value_or("TRADE_SUCCESS") != "TRADE_SUCCESS") {
            response.body = "fail";
            return;
        }
        settle(call, response, field(call, "out_trade_no"));
    });
    router.page(Role::PayHost, "/notify/wxpay", [](PageCall& call, HttpResponse& response) {
        settle(call, response, field(call, "out_trade_no"));
    });
    router.page(Role::PayHost, "/notify/unionpay", [](PageCall& call, HttpResponse& response) {
        const auto number = field(call, "tn");
        settle(call, response, number ? call.state().wallet.transaction(*number) : std::nullopt);
    });
}

}  // namespace devserver
