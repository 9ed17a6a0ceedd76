#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sdk/WXApiDelegate.h"

namespace kit {
class ViewController;
}

namespace net {
struct Response;
}

namespace ravo {

// Pays one order through the WeChat app: an access token, then a prepay id for the signed order
// package, both from the WeChat open API (outside the business request queue), then a signed
// payment request to the WeChat SDK. The merchant's values come from the session's WeChat
// configuration (RVClient::wexinObj). Success ends in the WeChat app; failures end in an alert
// on the starting screen. No secret (app secret, access token, prepay reply) reaches the log.
class WeXinPayClient : public sdk::WXApiDelegate, public std::enable_shared_from_this<WeXinPayClient> {
public:
    using Order = std::map<std::string, std::string>;

    // Starts the flow for an order ("orderid", "ordercode", "pname", "prepayment") and returns at
    // once; the client lives until its requests have ended.
    void getAccessToken(const Order& order, const std::shared_ptr<kit::ViewController>& viewController);
    void getPrepayId(const std::string& accessToken);
    // The prepay request's JSON body; makes this payment's time stamp, nonce and trace id.
    std::string getPostDataArs();
    // The order package, its fields escaped, then "&sign=" and the MD5 signature of the raw fields.
    std::string genPackage();
    // SHA-1 of "name=value" pairs in name order joined by "&".
    static std::string genSign(const std::map<std::string, std::string>& fields);
    static std::string genTimeStamp();
    static std::string genNonceStr();
    std::string genTraceId() const;
    std::string genOutTradNo() const;
    // Logged only: the app has no road back from WeChat.
    void onResp(const sdk::PayResp& response) override;

    // Runs just before the payment request goes to WeChat.
    std::function<void()> onStarted;

    Order dataDict;
    std::shared_ptr<kit::ViewController> viewController;
    std::string OrderID;
    std::string timeStamp;
    std::string nonceStr;
    std::string traceId;

private:
    void tokenReplied(const net::Response& response);
    void prepayReplied(const net::Response& response);
    void sendPayment(const std::string& prepayId);
    // Logs `logText`, hides the overlay and, when asked, alerts "获取订单失败".
    void fail(const char* logText, bool alert);
    std::string orderValue(const char* key) const;
};

}  // namespace ravo
