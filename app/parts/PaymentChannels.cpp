/*
 * Checks an order, derives the number each payment channel needs and hands the order over.
 * paySpecialSaleOrder validates first, configureThenPay then fetches the payment settings, and
 * startPayChannel runs only after that request succeeds. Screens are held weakly across the
 * request, so an answer for a closed screen is dropped. Pay state 3 marks orders whose id has
 * three parts joined by "_"; other states use the id whole.
 */
#include "parts/PaymentChannels.h"

#include "api/RVProductDetailService.h"
#include "foundation/FenAmount.h"
#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/AlertViewDelegate.h"
#include "kit/Toast.h"
#include "kit/ViewController.h"
#include "parts/PlainAlert.h"
#include "parts/RVAliPayUtil.h"
#include "parts/ViewControllerHUD.h"
#include "parts/WeXinPayClient.h"
#include "sys/Text.h"

namespace ravo {

namespace {

// A missing key gives nullopt, which stays distinct from a key with an empty value.
std::optional<std::string> valueOf(const PayOrder& order, const char* key) {
    const auto found = order.find(key);
    if (found == order.end()) return std::nullopt;
    return found->second;
}

std::optional<std::vector<std::string>> subOrderParts(const std::string& orderId) {
    auto parts = sys::componentsSeparatedBy(orderId, "_");
    // Exactly three parts are required: "S_12_345" passes, "12_345" does not.
    if (parts.size() != 3) return std::nullopt;
    return parts;
}

// "参数请求失败，是否重试" with "否" and "是"; it answers itself, so its block lives while it shows.
class RetryAlert : public kit::AlertView, public kit::AlertViewDelegate {
public:
    // The delegate is left empty here, since a shared pointer to the alert does not exist until it
    // is built; show sets it afterwards.
    explicit RetryAlert(std::function<void()> retry)
        : kit::AlertView("", "参数请求失败，是否重试", {}, "否", {"是"}), retry_(std::move(retry)) {}

    static void show(std::function<void()> retry) {
        auto alert = std::make_shared<RetryAlert>(std::move(retry));
        alert->setDelegate(alert);
        // Qualified because the static show above hides the inherited one.
        alert->kit::AlertView::show();
    }
    void clickedButtonAtIndex(kit::AlertView&, int buttonIndex) override {
        // "否" just closes the alert; the retry block runs for "是" alone.
        if (buttonIndex == firstOtherButtonIndex() && retry_) retry_();
    }

private:
    std::function<void()> retry_;
};

}  // namespace

std::optional<std::string> unionPayOrderCode(const PayOrder& order, std::uint64_t payState) {
    // This check also guards the dereferences below: it ensures that the id is present and, for
    // state 3, that it has three parts.
    if (!isPayableOrder(order, payState)) return std::nullopt;
    const std::string id = *valueOf(order, "orderid");
    if (payState != 3) return "01" + id;
    // For state 3 the last part counts: "S_12_345" gives "02345", while id "77" in another state
    // gives "0177".
    return "02" + (*subOrderParts(id))[2];
}

std::optional<std::string> alipayTradeNumber(const PayOrder& order, std::uint64_t payState) {
    if (!isPayableOrder(order, payState)) return std::nullopt;
    const std::string trade = *valueOf(order, "orderid") + "_" + *valueOf(order, "ordercode");
    if (payState != 3) return "01" + trade;
    // The prefix comes from replacing "S_": id "S_12_345" with code "9" gives "0212_345_9". In
    // other states id "77" with code "9" gives "0177_9".
    return sys::replaceAll(trade, "S_", "02");
}

bool isPayableOrder(const PayOrder& order, std::uint64_t payState) {
    const auto id = valueOf(order, "orderid");
    const auto code = valueOf(order, "ordercode");
    if (!id || id->empty() || !code || code->empty()) return false;
    // An amount that payableFen rejects, including a missing one read as "", makes the order
    // unpayable.
    if (!payableFen(valueOf(order, "prepayment").value_or(""))) return false;
    return payState != 3 || subOrderParts(*id).has_value();
}

// Adds the product name to the conditions, because startPayChannel passes it to Alipay.
bool isPayableByApp(const PayOrder& order, std::uint64_t payState) {
    return isPayableOrder(order, payState) && !valueOf(order, "pname").value_or("").empty();
}

void showParameterError() {
    showPlainAlert("温馨提示", "参数出错", "确定");
}

void startPayChannel(const std::shared_ptr<kit::ViewController>& screen, PayChannel channel,
                     const PayOrder& order, const std::string& tradeNumber, PayStarted started) {
    if (channel == PayChannel::WeChatPay) {
        auto client = std::make_shared<WeXinPayClient>();
        // Set before the token request, so the client has the callback from the beginning. This
        // branch does not use tradeNumber; the client gets the whole order.
        client->onStarted = std::move(started);
        client->getAccessToken(order, screen);
        return;
    }
    // Here the start is reported directly, before the handover, while the WeChat branch leaves
    // that to its client.
    if (started) started();
    RVAliPayUtil::sharedAliPayUtil()->payWithOrderID(tradeNumber, valueOf(order, "pname"),
                                                     valueOf(order, "pname"), valueOf(order, "prepayment"),
                                                     valueOf(order, "orderid").value_or(""));
}

void configureThenPay(const std::shared_ptr<kit::ViewController>& screen,
                      const std::shared_ptr<RVProductDetailService>& service, PayChannel channel,
                      const PayOrder& order, const std::string& tradeNumber,
                      const std::string& parentFirmFlag, const std::string& isSSL, PayFailed failed,
                      PayStarted started) {
    if (screen) showLoadingWithMessage(*screen);
    std::weak_ptr<kit::ViewController> weak = screen;
    service->payInfos(
        parentFirmFlag, channel == PayChannel::Alipay ? "2" : "1", isSSL,
        [weak, service, channel, order, tradeNumber, started] {
            auto shown = weak.lock();
            if (!shown) return;
            hideLoading(*shown);
            startPayChannel(shown, channel, order, tradeNumber, started);
        },
        [weak, service, failed](const std::optional<std::string>& code,
                                const std::optional<std::string>& message) {
            auto shown = weak.lock();
            if (!shown) return;
            hideLoading(*shown);
            if (failed) failed(code.value_or(""), message.value_or(""));
        });
}

void paySpecialSaleOrder(const std::shared_ptr<kit::ViewController>& screen, PayChannel channel,
                         const PayOrder& order, PayStarted started) {
    // The trade number is required for both channels, so an order that cannot form one is refused
    // before any request.
    const auto trade = alipayTradeNumber(order, 0);
    if (!trade || !isPayableByApp(order, 0)) {
        showParameterError();
        return;
    }
    std::weak_ptr<kit::ViewController> weak = screen;
    configureThenPay(
        screen, std::make_shared<RVProductDetailService>(), channel, order, *trade, "false",
        Settings::current().payHostSsl,
        [weak, channel, order, started](const std::string&, const std::string& message) {
            auto shown = weak.lock();
            if (!shown) return;
            kit::Toast::show(message, shown->view());
            // Choosing "是" runs the whole function again with the same order, so the checks and
            // the settings request are repeated. The alert holds the screen weakly, and a closed
            // screen ends the retries.
            RetryAlert::show([weak, channel, order, started] {
                if (auto again = weak.lock()) paySpecialSaleOrder(again, channel, order, started);
            });
        },
        started);
}

}  // namespace ravo
