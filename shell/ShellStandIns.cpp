#include "shell/ShellStandIns.h"

#include "kit/URLOpener.h"
#include "sdk/AlipayService.h"
#include "sdk/UnionPayPlugin.h"
#include "sdk/WeChatApi.h"
#include "shell/OutcomeSheet.h"
#include "shell/PaymentSettlement.h"

namespace ravo::shell {

void installShellStandIns() {
    kit::URLOpener::shared().setCanOpenScheme("alipay",
                                              [] { return sdk::AlipayService::control().installed; });
    // A paid choice first settles the payment on the payment host, as the real channel does.
    sdk::AlipayService::control().outcomeChooser =
        OutcomeSheet::chooser("支付宝：请选择付款结果", [](std::function<void(bool)> then) {
            const auto& payments = sdk::AlipayService::control().payments;
            settleAlipayPayment(payments.empty() ? std::string() : payments.back().orderString, std::move(then));
        });
    sdk::UnionPayPlugin::control().outcomeChooser =
        OutcomeSheet::chooser("银联支付：请选择付款结果", [](std::function<void(bool)> then) {
            const auto& starts = sdk::UnionPayPlugin::control().starts;
            settleUnionPayPayment(starts.empty() ? std::string() : starts.back().transactionNumber, std::move(then));
        });
    sdk::WeChatApi::control().outcomeChooser =
        OutcomeSheet::chooser("微信支付：请选择付款结果", [](std::function<void(bool)> then) {
            const auto& requests = sdk::WeChatApi::control().requests;
            settleWeChatPayment(requests.empty() ? std::string() : requests.back().prepayId, std::move(then));
        });
}

}  // namespace ravo::shell
