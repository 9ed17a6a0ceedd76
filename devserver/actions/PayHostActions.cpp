// The payment host: GetPayConfig, GetAppPayData, the notifications by which the payment channels
// report a paid order ("/notify/alipay", "/notify/wxpay", "/notify/unionpay") and the Alipay
// gateway that takes the app's signed order text ("/gateway/alipay"), as a paid Alipay payment
// reaches the agency.
#include <cmath>

#include "crypto/Base64.h"
#include "crypto/DesCbc.h"
#include "devserver/core/Dates.h"
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"
#include "devserver/core/Url.h"

namespace devserver {

namespace {

constexpr double kCent = 0.005;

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
    // A stamp of another time replays an old request.
    if (!isPayTimestampNear(call.textOr("Timestamp", ""), call.state().now()))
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
    const double due = order->dueOf(subOrder);
    if (!order->payable() || due <= kCent) return ActionResult::failWithCode("9996", "该订单已支付或已取消");
    return ActionResult::success({{"Data", call.state().wallet.openTransaction({code, due})}});
}

// Records a channel's payment; "success" or "fail" as the channels expect. A channel pays the
// whole amount due on the order (or sub-order) its trade number names (with the order's code,
// unless the payment host opened the trade itself): any other number or amount, or an order with
// nothing due, is refused and changes nothing.
void settle(PageCall& call, HttpResponse& response, const std::optional<ChannelTrade>& trade, bool withCode = true) {
    std::string subOrder;
    Order* order = trade ? call.state().orders.findByTradeNumber(trade->tradeNumber, subOrder, withCode) : nullptr;
    const bool exact = order && std::abs(trade->amount - order->dueOf(subOrder)) <= kCent;
    const bool paid = exact && call.state().orders.pay(*order, trade->amount, subOrder);
    response.body = paid ? "success" : "fail";
}

// A trade named by `number` for the amount `amount` reads in `unit`s of a yuan; none without both.
std::optional<ChannelTrade> tradeOf(const std::optional<std::string>& number, const std::optional<std::string>& amount,
                                    double unit = 1) {
    const auto value = amount ? parseNumber(*amount) : std::nullopt;
    if (!number || !value) return std::nullopt;
    return ChannelTrade{*number, *value * unit};
}

// The value of the first `key="..."` pair of an order text.
std::optional<std::string> quoted(const std::string& text, const std::string& key) {
    const std::string start = key + "=\"";
    std::size_t at = text.rfind(start, 0) == 0 ? 0 : text.find("&" + start);
    if (at == std::string::npos) return std::nullopt;
    if (at != 0) ++at;
    const std::size_t begin = at + start.size();
    const std::size_t end = text.find('"', begin);
    if (end == std::string::npos) return std::nullopt;
    return text.substr(begin, end - begin);
}

// "<order text>&sign=\"<signature>\"&sign_type=\"RSA\"": the order is settled when the
// signature (percent-encoded base64) verifies with the public half of the key handed out.
void alipayGateway(PageCall& call, HttpResponse& response) {
    const std::string& body = call.request.body;
    const std::size_t signAt = body.rfind("&sign=\"");
    const std::string order = body.substr(0, signAt == std::string::npos ? 0 : signAt);
    const std::string tail = signAt == std::string::npos ? std::string() : body.substr(signAt + 1);
    const auto sign = quoted(tail, "sign");
    const auto raw = sign ? percentDecode(*sign) : std::nullopt;
    const auto signature = raw ? crypto::base64Decode(*raw) : std::nullopt;
    if (!signature || quoted(tail, "sign_type") != "RSA" ||
        !call.state().payConfig.verifiesAlipaySignature(order, *signature)) {
        response.status = 400;
        response.body = "fail";
        return;
    }
    settle(call, response, tradeOf(quoted(order, "out_trade_no"), quoted(order, "total_fee")));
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
        settle(call, response, tradeOf(field(call, "out_trade_no"), field(call, "total_fee")));
    });
    router.page(Role::PayHost, "/notify/wxpay", [](PageCall& call, HttpResponse& response) {
        // The payment request the app hands WeChat carries only the prepay id; WeChat counts in fen.
        auto trade = tradeOf(field(call, "out_trade_no"), field(call, "total_fee"), 0.01);
        if (const auto prepay = field(call, "prepayid"); !trade && prepay) {
            trade = call.state().payConfig.tradeOfPrepayId(*prepay);
        }
        settle(call, response, trade);
    });
    router.page(Role::PayHost, "/gateway/alipay", alipayGateway);
    router.page(Role::PayHost, "/notify/unionpay", [](PageCall& call, HttpResponse& response) {
        const auto number = field(call, "tn");
        settle(call, response, number ? call.state().wallet.transaction(*number) : std::nullopt, false);
    });
}

}  // namespace devserver
