/*
 * Takes an order through two HTTP requests and one SDK call. `getAccessToken` fetches a token,
 * `tokenReplied` passes it to `getPrepayId`, and `prepayReplied` hands the prepay id to
 * `sendPayment`, which signs the final request. A request that brings no usable reply ends in
 * `fail`. The order, time stamp and nonce are kept in fields between the steps, because the final
 * request repeats values made for the prepay body; a client therefore serves one payment at a
 * time.
 */
#include "parts/WeXinPayClient.h"

#include <nlohmann/json.hpp>

#include "api/CommonUtil.h"
#include "api/RVClient.h"
#include "crypto/Random.h"
#include "foundation/Conversion.h"
#include "foundation/FenAmount.h"
#include "foundation/Settings.h"
#include "kit/ViewController.h"
#include "net/HttpClient.h"
#include "net/PercentEncoding.h"
#include "parts/PlainAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sdk/WeChatApi.h"
#include "sys/Clock.h"
#include "sys/Format.h"
#include "sys/Log.h"
#include "sys/NumberScan.h"
#include "sys/Text.h"

namespace ravo {

namespace {

std::string text(const std::optional<std::string>& value) {
    return value.value_or("");
}

// Without a WeChat configuration in the session this yields an object with default fields. The
// reference may point into the session's own object, so read it at once and do not keep it across
// requests.
const RVWeXinObj& config() {
    static const RVWeXinObj none;
    const auto& held = RVClient::shareInstance()->wexinObj;
    return held ? *held : none;
}

// The request's address for the log, with `secret`'s value masked.
void logRequest(const std::string& address, const std::string& secret) {
    std::string shown = address;
    // The masked stretch runs from the name to the next "&" or to the end: "a=1&secret=xyz&b=2" is
    // logged as "a=1&secret=******&b=2".
    if (const auto at = shown.find(secret + "="); at != std::string::npos) {
        const auto end = shown.find('&', at);
        shown.replace(at, end == std::string::npos ? std::string::npos : end - at, secret + "=******");
    }
    sys::Log::system("请求地址 url:" + shown);
}

}  // namespace

std::string WeXinPayClient::orderValue(const char* key) const {
    const auto found = dataDict.find(key);
    return found == dataDict.end() ? std::string() : found->second;
}

void WeXinPayClient::getAccessToken(const Order& order, const std::shared_ptr<kit::ViewController>& screen) {
    OrderID = order.count("orderid") ? order.at("orderid") : std::string();
    viewController = screen;
    if (viewController) showLoadingWithMessage(*viewController);
    // Kept for the later steps: the package reads "pname", "prepayment" and "ordercode" from this
    // copy after the token has arrived.
    dataDict = order;
    const std::string address = Settings::current().weChatApiBase + "/cgi-bin/token?grant_type=client_credential&appid=" +
                                text(config().AppId) + "&secret=" + text(config().appSecret);
    logRequest(address, "secret");
    const auto url = net::URL::fromString(address);
    if (!url) {
        fail("获取token失败", true);
        return;
    }
    net::RequestCallbacks callbacks;
    // The captured pointer keeps the client alive until the reply comes, even if the caller lets
    // go of it. `shared_from_this` requires that a shared pointer already owns the client.
    callbacks.completed = [self = shared_from_this()](const net::Response& response) { self->tokenReplied(response); };
    callbacks.failed = [self = shared_from_this()](const net::Error&) { self->fail("获取token失败", true); };
    net::HttpClient::shared().send(net::Request(*url), std::move(callbacks));
}

void WeXinPayClient::tokenReplied(const net::Response& response) {
    const auto reply = nlohmann::json::parse(response.body, nullptr, false);
    // Parsing is told not to throw, so a broken body becomes a discarded value. That is not an
    // object, and it fails below just like an object without the key.
    const auto token = reply.is_object() ? reply.find("access_token") : reply.end();
    if (!reply.is_object() || token == reply.end()) {
        fail("获取accessToken失败", true);
        return;
    }
    getPrepayId(token->is_string() ? token->get<std::string>() : description(*token));
}

void WeXinPayClient::getPrepayId(const std::string& accessToken) {
    const std::string address = Settings::current().weChatApiBase + "/pay/genprepay?access_token=" + accessToken;
    logRequest(address, "access_token");
    const auto url = net::URL::fromString(address);
    if (!url) {
        fail("获取PrePayId失败", true);
        return;
    }
    net::Request request(*url, "POST");
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    // Building the body also renews the time stamp, nonce and trace id, so this has to happen
    // before `sendPayment` reads them.
    request.body = getPostDataArs();
    net::RequestCallbacks callbacks;
    callbacks.completed = [self = shared_from_this()](const net::Response& response) { self->prepayReplied(response); };
    callbacks.failed = [self = shared_from_this()](const net::Error&) { self->fail("获取PrePayId失败", true); };
    net::HttpClient::shared().send(std::move(request), std::move(callbacks));
}

void WeXinPayClient::prepayReplied(const net::Response& response) {
    const auto reply = nlohmann::json::parse(response.body, nullptr, false);
    if (reply.is_discarded()) {
        fail("获取 PrePayId 失败", false);
        return;
    }
    // The reply carries the prepay id, a payment credential: only its size is logged.
    sys::Log::system("--- <" + std::to_string(response.body.size()) + " characters of prepay reply>");
    const auto prepay = reply.is_object() ? reply.find("prepayid") : reply.end();
    if (!reply.is_object() || prepay == reply.end()) {
        fail("获取PrePayId失败", true);
        return;
    }
    sendPayment(prepay->is_string() ? prepay->get<std::string>() : description(*prepay));
}

void WeXinPayClient::sendPayment(const std::string& prepayId) {
    sdk::PayReq request;
    request.partnerId = text(config().PartnerId);
    request.prepayId = prepayId;
    request.package = "Sign=WXPay";
    // The nonce and time stamp are the ones sent in the prepay body. Another call of
    // `getPostDataArs` between the two steps would replace them.
    request.nonceStr = nonceStr;
    request.timeStamp = static_cast<std::uint32_t>(sys::integerValue(timeStamp));
    // The signature must cover exactly the values placed in the request above, so change both
    // together. The signing key goes into the hash only and is not set on the request.
    request.sign = genSign({{"appid", text(config().AppId)},
                            {"appkey", text(config().paySignKey)},
                            {"noncestr", nonceStr},
                            {"package", request.package},
                            {"partnerid", request.partnerId},
                            {"prepayid", prepayId},
                            {"timestamp", timeStamp}});
    // The overlay goes before either ending, so neither WeChat nor the alert below appears while
    // the screen still shows loading.
    if (viewController) hideLoading(*viewController);
    sdk::WeChatApi::registerApp(text(config().AppId));
    if (sdk::WeChatApi::isWXAppInstalled()) {
        if (onStarted) onStarted();
        sdk::WeChatApi::safeSendReq(request);
        return;
    }
    sys::Log::system("没有安装微信");
    showPlainAlert("温馨提示", "没有安装微信", "确定");
}

void WeXinPayClient::fail(const char* logText, bool alert) {
    sys::Log::system(logText);
    if (viewController) hideLoading(*viewController);
    if (alert) showPlainAlert("温馨提示", "获取订单失败", "确定");
}

std::string WeXinPayClient::getPostDataArs() {
    // These three fields come first because both the map and its signature read them.
    timeStamp = genTimeStamp();
    nonceStr = genNonceStr();
    traceId = genTraceId();
    std::map<std::string, std::string> signed_{{"appid", text(config().AppId)},
                                               {"appkey", text(config().paySignKey)},
                                               {"noncestr", nonceStr},
                                               {"timestamp", timeStamp},
                                               {"traceid", traceId},
                                               {"package", genPackage()}};
    nlohmann::json body(signed_);
    // The signature covers the six fields in the map. The entries added to the body after it stay
    // outside that hash.
    body["app_signature"] = genSign(signed_);
    body["spbill_create_ip"] = CommonUtil::getIPAddress(true);
    body["sign_method"] = "sha1";
    return body.dump(4);
}

std::string WeXinPayClient::genPackage() {
    // Name order; for these names plain character order is the digit-aware order too.
    const std::map<std::string, std::string> fields{
        {"bank_type", "WX"},
        {"body", orderValue("pname")},
        {"fee_type", "1"},
        {"input_charset", "UTF-8"},
        {"notify_url", text(config().NotifyUrl)},
        {"out_trade_no", genOutTradNo()},
        {"partner", text(config().PartnerId)},
        {"spbill_create_ip", CommonUtil::getIPAddress(true)},
        // In fen, read from the decimal text itself.
        {"total_fee", std::to_string(fenFromText(orderValue("prepayment")))},
    };
    // One pass builds two texts: the raw one is hashed, the escaped one is sent. With fields a=1
    // and b=2 and key K, the hash is taken over "a=1&b=2&key=K" and the result reads
    // "a=1&b=2&sign=" plus the hash.
    std::string raw;
    std::string escaped;
    for (const auto& [name, value] : fields) {
        raw += name + "=" + value + "&";
        escaped += (escaped.empty() ? "" : "&") + name + "=" + net::addingPercentEscapes(value, net::kReservedCharacters);
    }
    raw += "key=" + text(config().PartnerKey);
    return escaped + "&sign=" + CommonUtil::md5(raw);
}

std::string WeXinPayClient::genSign(const std::map<std::string, std::string>& fields) {
    std::string joined;
    // The map supplies the name order, whatever order the caller wrote: b=2 and a=1 are hashed as
    // "a=1&b=2". Values go in unescaped.
    for (const auto& [name, value] : fields) joined += (joined.empty() ? "" : "&") + name + "=" + value;
    return CommonUtil::sha1(joined);
}

std::string WeXinPayClient::genTimeStamp() {
    // The format rounds to the nearest whole number and writes no decimal point, so `sendPayment`
    // can read the text back as an integer.
    return sys::format("%.0f", sys::now());
}

std::string WeXinPayClient::genNonceStr() {
    return CommonUtil::md5(std::to_string(crypto::Random::shared().next32() % 10000));
}

std::string WeXinPayClient::genTraceId() const {
    return formatted(RVClient::shareInstance()->UserID) + "_" + OrderID;
}

std::string WeXinPayClient::genOutTradNo() const {
    const std::string code = orderValue("ordercode");
    // Outside pay state 3 the whole order number is used: order "77" with code "A1" gives
    // "0177_A1".
    if (RVClient::shareInstance()->payState != 3) return "01" + OrderID + "_" + code;
    const auto parts = sys::componentsSeparatedBy(OrderID, "_");
    const std::string third = parts.size() > 2 ? parts[2] : std::string();
    // Here only the first and third parts of the order number are used: "5_x_9" with code "A1"
    // gives "025_9_A1". A missing third part leaves its place empty, so "5" gives "025__A1". Each
    // "S_" in the joined text is then dropped, turning "025S_9_A1" into "0259_A1".
    return sys::replaceAll("02" + parts[0] + "_" + third + "_" + code, "S_", "");
}

void WeXinPayClient::onResp(const sdk::PayResp& response) {
    sys::Log::system(sys::format("errCode::::%d,,,,,,,,,,%s,,,,,,,,,,,,,,%d", response.errCode,
                                 response.errStr.c_str(), response.type));
}

}  // namespace ravo
