/*
 * Imitates the WeChat client: requests and registrations are logged in one shared Control, and a
 * response goes to the delegate set there. safeSendReq answers through the outcome chooser if
 * there is one, else with the preset response, else not at all. sendResponse skips both and
 * reaches the current delegate directly.
 */
#include "sdk/WeChatApi.h"

#include "sdk/WXApiDelegate.h"

namespace sdk {

namespace {

void sendTo(const std::weak_ptr<WXApiDelegate>& receiver, const PayResp& response) {
    if (auto delegate = receiver.lock()) delegate->onResp(response);
}

}  // namespace

WeChatApi::Control& WeChatApi::control() {
    static Control state;
    return state;
}

void WeChatApi::reset() {
    control() = Control();
}

bool WeChatApi::registerApp(const std::string& appId) {
    control().registrations.push_back(appId);
    return true;
}

bool WeChatApi::isWXAppInstalled() {
    return control().installed;
}

bool WeChatApi::safeSendReq(const PayReq& request) {
    Control& state = control();
    // Logged before the installed test, so a request that returns false is still in the list.
    state.requests.push_back(request);
    if (!state.installed) return false;
    // The delegate is fixed at sending time: replacing control().delegate afterwards does not
    // redirect this answer, and the weak reference lets it lapse if the delegate goes.
    std::weak_ptr<WXApiDelegate> receiver = state.delegate;
    if (state.outcomeChooser) {
        askOutcome(state.outcomeChooser,
                   [receiver](PaymentOutcome outcome) { sendTo(receiver, responseFor(outcome)); });
    } else if (state.response) {
        deliver(state.delivery, [receiver, response = *state.response] { sendTo(receiver, response); });
    }
    return true;
}

void WeChatApi::sendResponse(const PayResp& response) {
    sendTo(control().delegate, response);
}

// Failed and Pending share the code -1 and differ only in their text; Cancelled leaves the switch
// and gets -2.
PayResp WeChatApi::responseFor(PaymentOutcome outcome) {
    switch (outcome) {
        case PaymentOutcome::Paid:
            return {0, "", 0};
        case PaymentOutcome::Failed:
            return {-1, "支付失败", 0};
        case PaymentOutcome::Pending:
            return {-1, "支付结果未知", 0};
        case PaymentOutcome::Cancelled:
            break;
    }
    return {-2, "用户取消", 0};
}

}  // namespace sdk
