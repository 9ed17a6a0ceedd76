// The pay sheet's dispatch of the web hosts: the payment host's configuration or transaction
// number first, then the channel; a paid order leads on as the host routes it.
#include <nlohmann/json.hpp>

#include "api/OrderPaidCheck.h"
#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "booking/WebPageHost.h"
#include "foundation/Conversion.h"
#include "foundation/FenAmount.h"
#include "kit/AlertView.h"
#include "kit/NavigationController.h"
#include "kit/Toast.h"
#include "parts/PaymentChannels.h"
#include "parts/RVUnionpayUtils.h"
#include "parts/ViewControllerHUD.h"
#include "payment/PayViewController.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr const char* kRetryMessage = "参数请求失败，是否重试";
// Up as long as an error: a payment's outcome is what the user must be able to read.
constexpr const char* kPaidMessage = "支付成功";

}  // namespace

// Hands out a copy, empty when no order data was set, so the lookups below simply miss instead of
// touching an absent value.
PayOrder WebPageHost::payOrder() const {
    return dataDic.value_or(Pairs{});
}

// The service takes the words "true" and "false". A missing "IsOrvex" and one that reads as zero
// both give "false"; "1" gives "true".
std::string WebPageHost::parentFirmFlag() const {
    const auto order = payOrder();
    const auto flag = order.find("IsOrvex");
    return flag != order.end() && sys::intValue(flag->second) != 0 ? "true" : "false";
}

std::string WebPageHost::payHostSsl() const {
    const auto order = payOrder();
    const auto ssl = order.find("IsSSL");
    return ssl == order.end() ? std::string() : ssl->second;
}

// Row 0 asks for a UnionPay transaction number, rows 1 and 2 share commitOrders, and row 3 opens
// the gift card sheet. A row beyond these does nothing.
void WebPageHost::ClickIndex(std::uint64_t row) {
    switch (row) {
        case 0:
            payByUnionPay();
            break;
        case 1:
        case 2:
            commitOrders(row);
            break;
        case 3:
            // Runs ahead of openGiftCard, which reads "orderid" with at(), and at() throws when
            // the key is missing.
            if (isPayableOrder(payOrder(), RVClient::shareInstance()->payState)) {
                openGiftCard();
            } else {
                showParameterError();
            }
            break;
        default:
            break;
    }
}

// Works in two stages: the service turns the order code into a transaction number, then the plugin
// pays with that number. Only the plugin's success block marks the order as paid; the service's
// reply alone does not.
void WebPageHost::payByUnionPay() {
    const auto code = unionPayOrderCode(payOrder(), RVClient::shareInstance()->payState);
    if (!code) {
        showParameterError();
        return;
    }
    showLoadingWithMessage(*this);
    // The reply may come after the page is gone. A weak pointer lets the page go, and each block
    // gives up quietly when the lock fails.
    std::weak_ptr<WebPageHost> weak = kit::weakOf(this);
    // The order id is copied into the block here, so the plugin gets the id this request was made
    // for, even if the page's order data changes before the reply.
    pdservice->payUnionpay(
        parentFirmFlag(), "3", payHostSsl(), *code,
        [weak, orderId = payOrder().at("orderid")](const JsonValue& data) {
            auto self = weak.lock();
            if (!self) return;
            // Comes before the reply is examined, so the early return on a bad number does not
            // leave the loading sign up.
            hideLoading(*self);
            // Only a transaction number (text or digits) starts the plugin.
            const nlohmann::json* number = data.get();
            // A text such as "123" or the number 123 goes on. A missing value, an empty text, a
            // negative number, a fraction or an object ends in the error toast.
            if (!number || !(number->is_string() || number->is_number_unsigned()) || description(*number).empty()) {
                kit::Toast::show("系统错误", self->view());
                return;
            }
            // The plugin keeps these blocks until the next payment: they must not keep the host.
            RVUnionpayUtils::sharedUnionpayUtils()->loadUnionpay(
                description(*number), self,
                [weak] {
                    auto host = weak.lock();
                    if (!host) return;
                    // Set before paySuccess, so whatever that call leads to already finds the
                    // order marked as paid.
                    host->orderPaid_ = true;
                    host->paySuccess();
                    // On the window: the order list is about to cover the host.
                    kit::Toast::show(kPaidMessage, nullptr);
                },
                [weak](const std::string& message) {
                    if (auto host = weak.lock()) kit::Toast::show(message, host->view());
                },
                orderId);
        },
        [weak](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self) return;
            hideLoading(*self);
            // Only the codes "9996" and "9997" show the message that came with the failure. An
            // absent code compares unequal to both and gets the general error text.
            const bool told = code == "9996" || code == "9997";
            kit::Toast::show(told ? message.value_or("") : "系统错误", self->view());
        });
}

void WebPageHost::openGiftCard() {
    pushGiftCard(payOrder().at("orderid"), "0", true);
}

void WebPageHost::pushGiftCard(const std::string& orderId, const std::string& orderSonId, bool direct) {
    const auto order = payOrder();
    const auto amount = order.find("prepayment");
    auto giftCard = std::make_shared<PayViewController>();
    // In fen: the amount due as the page gives it, decimals included.
    giftCard->setNRemainMoney(fenFromText(amount == order.end() ? std::string() : amount->second));
    giftCard->setOrderID(orderId);
    giftCard->setOrderSonID(orderSonId);
    giftCard->setPayDriect(direct);
    // Without a navigation controller the prepared sheet is simply dropped and nothing is shown.
    if (auto navigation = navigationController()) navigation->pushViewController(giftCard, true);
}

// Row 1 means Alipay and any other row WeChat Pay; ClickIndex passes only 1 and 2. The channel's
// configuration is fetched first, unlike in commitPay, which starts the channel at once.
void WebPageHost::commitOrders(std::uint64_t row) {
    // Stored before the check, so it names the tapped row even when the order is then refused.
    buttonIndex = row;
    const auto order = payOrder();
    const std::uint64_t payState = RVClient::shareInstance()->payState;
    if (!isPayableByApp(order, payState)) {
        showParameterError();
        return;
    }
    const PayChannel channel = row == 1 ? PayChannel::Alipay : PayChannel::WeChatPay;
    // A missing trade number goes on as an empty text here, so it does not stop the payment;
    // commitPay refuses such an order. The started block does something for WeChat Pay only.
    configureThenPay(kit::sharedOf(this), pdservice, channel, order,
                     alipayTradeNumber(order, payState).value_or(""), parentFirmFlag(), payHostSsl(),
                     retryOnFailure(kConfigurationRetryTag),
                     channel == PayChannel::WeChatPay ? markWeChatStarted() : PayStarted());
}

// The row is ignored: this entry pays by WeChat whatever was tapped. Its own retry tag tells its
// failures from those of commitOrders.
void WebPageHost::ClickIndex1(std::uint64_t) {
    const auto order = payOrder();
    if (!isPayableByApp(order, RVClient::shareInstance()->payState)) {
        showParameterError();
        return;
    }
    configureThenPay(kit::sharedOf(this), pdservice, PayChannel::WeChatPay, order, "", parentFirmFlag(),
                     payHostSsl(), retryOnFailure(kWeChatRetryTag), markWeChatStarted());
}

// Starts the channel without asking for its configuration. The trade number is required for both
// channels, although it is read as Alipay's.
void WebPageHost::commitPay(std::uint64_t row) {
    const auto order = payOrder();
    const auto trade = alipayTradeNumber(order, RVClient::shareInstance()->payState);
    if (!trade || !isPayableByApp(order, RVClient::shareInstance()->payState)) {
        showParameterError();
        return;
    }
    const PayChannel channel = row == 1 ? PayChannel::Alipay : PayChannel::WeChatPay;
    startPayChannel(kit::sharedOf(this), channel, order, *trade,
                    channel == PayChannel::WeChatPay ? markWeChatStarted() : PayStarted());
}

// The flag is raised when the returned block runs, not when it is made, so a payment that never
// starts leaves readOrderAfterWeChat with nothing to do.
PayStarted WebPageHost::markWeChatStarted() {
    return [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->weChatStarted_ = true;
    };
}

// Asks the server for the outcome of a WeChat payment begun here. Without a started payment it
// returns at once, so it may be called freely.
void WebPageHost::readOrderAfterWeChat() {
    if (!weChatStarted_) return;
    // Lowered before the request goes out: one start leads to one read, and a second call before
    // the reply asks nothing.
    weChatStarted_ = false;
    const auto order = payOrder();
    const auto id = order.find("orderid");
    // Unread, the order counts as unpaid: the page shows what the server holds.
    readOrderPaid(id == order.end() ? std::string() : id->second, [weak = kit::weakOf(this)](bool paid) {
        auto self = weak.lock();
        // An unpaid order changes nothing, so the user can still choose a way to pay.
        if (!self || !paid) return;
        self->orderPaid_ = true;
        // On the window: the order list is about to cover the host.
        kit::Toast::show(kPaidMessage, nullptr);
        self->paySuccess();
    });
}

// Builds the failure block handed to configureThenPay. It shows the message as a toast and then
// asks whether to try again; the first argument, ahead of the message, is not used.
PayFailed WebPageHost::retryOnFailure(long tag) {
    return [weak = kit::weakOf(this), tag](const std::string&, const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        kit::Toast::show(message, self->view());
        auto alert = std::make_shared<kit::AlertView>("", kRetryMessage,
                                                      std::weak_ptr<kit::AlertViewDelegate>(self), "否",
                                                      std::vector<std::string>{"是"});
        // The answer arrives at the delegate, which needs the tag to know which request to repeat,
        // so it is set before the alert is shown.
        alert->setTag(tag);
        alert->show();
    };
}

}  // namespace ravo
