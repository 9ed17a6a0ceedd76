#include "shell/ShellStandIns.h"

#include <memory>
#include <string>
#include <vector>

#include "kit/AlertView.h"
#include "kit/URLOpener.h"
#include "sdk/AlipayService.h"
#include "sdk/UnionPayPlugin.h"
#include "sdk/WeChatApi.h"
#include "shell/LoopbackPorts.h"
#include "shell/OutcomeSheet.h"
#include "shell/PaymentSettlement.h"

namespace ravo::shell {

namespace {

// The desktop cannot dial, rate in a store or hand an address to another app from here, so
// the shell says what the app asked for instead of doing nothing visible.
bool portsHidden = false;

void showOpenedAddress(const net::URL& url) {
    std::string shown = portsHidden ? withoutLoopbackPorts(url.absoluteString()) : url.absoluteString();
    const bool call = shown.size() >= 4 && (shown.compare(0, 4, "tel:") == 0 || shown.compare(0, 4, "TEL:") == 0);
    if (call) {
        const std::size_t number = shown.find_first_not_of("/", 4);
        shown = number == std::string::npos ? std::string() : shown.substr(number);
    }
    std::make_shared<kit::AlertView>(call ? "拨打电话" : "打开网址", shown, std::weak_ptr<kit::AlertViewDelegate>(),
                                     "好", std::vector<std::string>{})
        ->show();
}

}  // namespace

void installShellStandIns(bool hideLoopbackPorts) {
    portsHidden = hideLoopbackPorts;
    kit::URLOpener::shared().setOpenedHandler(showOpenedAddress);
    kit::URLOpener::shared().setCanOpenScheme("alipay",
                                              [] { return sdk::AlipayService::control().installed; });
    // A paid choice first settles the payment on the payment host, as the real channel does; the
    // host's answer decides what the channel reports.
    sdk::AlipayService::control().outcomeChooser =
        OutcomeSheet::chooser("支付宝：请选择付款结果", [](std::function<void(sdk::PaymentOutcome)> then) {
            const auto& payments = sdk::AlipayService::control().payments;
            settleAlipayPayment(payments.empty() ? std::string() : payments.back().orderString, std::move(then));
        });
    sdk::UnionPayPlugin::control().outcomeChooser =
        OutcomeSheet::chooser("银联支付：请选择付款结果", [](std::function<void(sdk::PaymentOutcome)> then) {
            const auto& starts = sdk::UnionPayPlugin::control().starts;
            settleUnionPayPayment(starts.empty() ? std::string() : starts.back().transactionNumber, std::move(then));
        });
    sdk::WeChatApi::control().outcomeChooser =
        OutcomeSheet::chooser("微信支付：请选择付款结果", [](std::function<void(sdk::PaymentOutcome)> then) {
            const auto& requests = sdk::WeChatApi::control().requests;
            settleWeChatPayment(requests.empty() ? std::string() : requests.back().prepayId, std::move(then));
        });
}

}  // namespace ravo::shell
