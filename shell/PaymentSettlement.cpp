#include "shell/PaymentSettlement.h"

#include "foundation/Settings.h"
#include "net/HttpClient.h"
#include "net/PercentEncoding.h"
#include "sys/NumberScan.h"

namespace ravo::shell {

namespace {

void send(const std::string& path, std::string body, std::function<void()> done) {
    const Settings& settings = Settings::current();
    const std::string scheme = sys::intValue(settings.payHostSsl) != 0 ? "https://" : "http://";
    const auto url = net::URL::fromString(scheme + settings.payHost + path);
    if (!url) {
        if (done) done();
        return;
    }
    net::Request request(*url, body.empty() ? "GET" : "POST");
    request.body = std::move(body);
    net::RequestCallbacks callbacks;
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    callbacks.completed = [shared](const net::Response&) {
        if (*shared) (*shared)();
    };
    callbacks.failed = [shared](const net::Error&) {
        if (*shared) (*shared)();
    };
    net::HttpClient::shared().send(std::move(request), std::move(callbacks));
}

std::string escaped(const std::string& value) {
    return net::addingPercentEscapes(value, net::kReservedCharacters);
}

}  // namespace

void settleAlipayPayment(const std::string& signedOrder, std::function<void()> done) {
    send("/gateway/alipay", signedOrder, std::move(done));
}

void settleUnionPayPayment(const std::string& transactionNumber, std::function<void()> done) {
    send("/notify/unionpay?tn=" + escaped(transactionNumber), {}, std::move(done));
}

void settleWeChatPayment(const std::string& prepayId, std::function<void()> done) {
    send("/notify/wxpay?prepayid=" + escaped(prepayId), {}, std::move(done));
}

}  // namespace ravo::shell
