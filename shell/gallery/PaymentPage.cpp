/*
 * Starts one of three payment services per button and shows each answer as a toast. The first
 * service answers through a callback, the other two through the delegate methods
 * UPPayPluginResult() and onResp(). All three paths end in report().
 */
#include "shell/gallery/PaymentPage.h"

#include "kit/Label.h"
#include "kit/Toast.h"
#include "sdk/AlipayService.h"
#include "sdk/UnionPayPlugin.h"
#include "sdk/WeChatApi.h"

namespace ravo::shell {

void PaymentPage::build() {
    // The actions are stored in buttons that this page owns, so they hold it weakly and lock it
    // only while they run.
    auto weakSelf = kit::weakOf(this);
    auto note = appendCaption("每种支付弹出自己的结果选择：支付、失败或取消");
    note->setNumberOfLines(0);
    appendButton("支付宝付款", [weakSelf] {
        sdk::AlipayService::defaultService().payOrder("partner=\"demo\"&total_fee=\"0.01\"", "Ravo",
                                                      [weakSelf](const sdk::AlipayResult& result) {
                                                          auto self = weakSelf.lock();
                                                          auto status = result.find("resultStatus");
                                                          // The answer may arrive after the page is gone, or
                                                          // without a status entry; in either case no toast is
                                                          // shown.
                                                          if (self && status != result.end())
                                                              self->report("支付宝返回 " + status->second);
                                                      });
    });
    appendButton("银联付款", [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        // The page is passed twice, the second time as the delegate that receives
        // UPPayPluginResult().
        sdk::UnionPayPlugin::startPay("201512250001", "00", self,
                                      std::shared_ptr<sdk::UPPayPluginDelegate>(self));
    });
    appendButton("微信付款", [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        // The delegate belongs to a shared control object, so each tap sets it again, before the
        // request is sent, to bring the answer to this page.
        sdk::WeChatApi::control().delegate = std::shared_ptr<sdk::WXApiDelegate>(self);
        sdk::PayReq request;
        request.partnerId = "1900000109";
        request.prepayId = "wx201512250001";
        request.package = "Sign=WXPay";
        request.nonceStr = "5K8264ILTKCH16CQ";
        request.timeStamp = 1451001600;
        request.sign = "demo";
        sdk::WeChatApi::safeSendReq(request);
    });
}

void PaymentPage::UPPayPluginResult(const std::string& result) {
    report("银联返回 " + result);
}

void PaymentPage::onResp(const sdk::PayResp& response) {
    // Shows the numeric code as it comes, without turning it into words.
    report("微信返回 " + std::to_string(response.errCode));
}

void PaymentPage::report(const std::string& text) {
    kit::Toast::show(text, view());
}

}  // namespace ravo::shell
