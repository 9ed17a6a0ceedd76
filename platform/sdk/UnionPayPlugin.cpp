/*
 * Imitates a payment plugin: startPay records the start, then has one result text sent to the
 * receiver, either picked by the outcome chooser or taken from the preset result. All state sits
 * in the one Control that control() returns. The receiver is held weakly throughout, so a result
 * that arrives after it is gone is dropped.
 */
#include "sdk/UnionPayPlugin.h"

#include "sdk/UPPayPluginDelegate.h"

namespace sdk {

namespace {

void sendTo(const std::weak_ptr<UPPayPluginDelegate>& receiver, const std::string& result) {
    if (auto delegate = receiver.lock()) delegate->UPPayPluginResult(result);
}

}  // namespace

UnionPayPlugin::Control& UnionPayPlugin::control() {
    static Control state;
    return state;
}

// A delivery set up earlier captured its own receiver and text, so a reset does not change them.
void UnionPayPlugin::reset() {
    control() = Control();
}

bool UnionPayPlugin::startPay(const std::string& transactionNumber, const std::string& mode,
                              const std::shared_ptr<kit::ViewController>& viewController,
                              const std::shared_ptr<UPPayPluginDelegate>& delegate) {
    Control& state = control();
    std::weak_ptr<UPPayPluginDelegate> receiver = delegate;
    state.starts.push_back({transactionNumber, mode, viewController, receiver});
    if (state.outcomeChooser) {
        askOutcome(state.outcomeChooser,
                   [receiver](PaymentOutcome outcome) { sendTo(receiver, resultFor(outcome)); });
    } else {
        // The text is copied now, so changing control().result after the start affects later
        // starts only.
        deliver(state.delivery, [receiver, result = state.result] { sendTo(receiver, result); });
    }
    return true;
}

void UnionPayPlugin::deliverResult(const std::string& result) {
    const Control& state = control();
    if (!state.starts.empty()) sendTo(state.starts.back().delegate, result);
}

std::string UnionPayPlugin::resultFor(PaymentOutcome outcome) {
    switch (outcome) {
        case PaymentOutcome::Paid:
            return "success";
        case PaymentOutcome::Failed:
            return "fail";
        // "pending" is neither "success" nor "fail", so under the UPPayPluginDelegate contract it
        // counts as a cancelled payment.
        case PaymentOutcome::Pending:
            return "pending";
        case PaymentOutcome::Cancelled:
            break;
    }
    return "cancel";
}

}  // namespace sdk
