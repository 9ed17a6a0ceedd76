/*
 * Reports a payment to the payment host with one HTTP request and turns the reply into an outcome.
 * The three settle functions differ in path and in where the identifier travels: Alipay's order is
 * the body, the other two escape theirs into the query. They share send, which reads the host and
 * scheme from the current settings on each call and leaves the verdict on a reply to outcomeOf.
 */
#include "shell/PaymentSettlement.h"

#include "foundation/Settings.h"
#include "net/HttpClient.h"
#include "net/PercentEncoding.h"
#include "sys/NumberScan.h"

namespace ravo::shell {

namespace {

sdk::PaymentOutcome outcomeOf(const net::Response& response) {
    // Integer division groups statuses by hundreds: 204 / 100 is 2. The body must match exactly,
    // so a 200 with "success" and a trailing newline ends as Pending.
    const bool ok = response.status / 100 == 2;
    if (ok && response.body == "success") return sdk::PaymentOutcome::Paid;
    if ((ok && response.body == "fail") || response.status / 100 == 4) return sdk::PaymentOutcome::Failed;
    return sdk::PaymentOutcome::Pending;
}

void send(const std::string& path, std::string body, Settled done) {
    const Settings& settings = Settings::current();
    const std::string scheme = sys::intValue(settings.payHostSsl) != 0 ? "https://" : "http://";
    const auto url = net::URL::fromString(scheme + settings.payHost + path);
    if (!url) {
        // No request exists yet, so done runs inside this call, before send returns.
        if (done) done(sdk::PaymentOutcome::Failed);
        return;
    }
    net::Request request(*url, body.empty() ? "GET" : "POST");
    request.body = std::move(body);
    net::RequestCallbacks callbacks;
    // Either callback may be the one to finish, so both share one stored copy of done.
    auto shared = std::make_shared<Settled>(std::move(done));
    callbacks.completed = [shared](const net::Response& response) {
        if (*shared) (*shared)(outcomeOf(response));
    };
    callbacks.failed = [shared](const net::Error&) {
        if (*shared) (*shared)(sdk::PaymentOutcome::Pending);
    };
    net::HttpClient::shared().send(std::move(request), std::move(callbacks));
}

std::string escaped(const std::string& value) {
    return net::addingPercentEscapes(value, net::kReservedCharacters);
}

}  // namespace

void settleAlipayPayment(const std::string& signedOrder, Settled done) {
    send("/gateway/alipay", signedOrder, std::move(done));
}

void settleUnionPayPayment(const std::string& transactionNumber, Settled done) {
    send("/notify/unionpay?tn=" + escaped(transactionNumber), {}, std::move(done));
}

void settleWeChatPayment(const std::string& prepayId, Settled done) {
    send("/notify/wxpay?prepayid=" + escaped(prepayId), {}, std::move(done));
}

}  // namespace ravo::shell
