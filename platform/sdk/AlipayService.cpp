/*
 * Records each payment order and answers it from the shared control state, either with the
 * scripted result through deliver or with the outcome a chooser picks.
 */
#include "sdk/AlipayService.h"

namespace sdk {

AlipayService& AlipayService::defaultService() {
    static AlipayService service;
    return service;
}

AlipayService::Control& AlipayService::control() {
    static Control state;
    return state;
}

void AlipayService::reset() {
    control() = Control();
}

void AlipayService::payOrder(const std::string& orderString, const std::string& scheme, Callback callback) {
    Control& state = control();
    state.payments.push_back({orderString, scheme});
    // The payment is already recorded, so a call without a callback still shows up in payments.
    if (!callback) return;
    // A chooser takes precedence: resultStatus, memo and delivery are then not used.
    if (state.outcomeChooser) {
        askOutcome(state.outcomeChooser,
                   [callback](PaymentOutcome outcome) { callback(resultFor(outcome)); });
        return;
    }
    // Built now and captured by value, so changing control() before a later delivery does not
    // alter this answer.
    AlipayResult result{{"resultStatus", state.resultStatus}, {"memo", state.memo}};
    deliver(state.delivery, [callback, result] { callback(result); });
}

AlipayResult AlipayService::resultFor(PaymentOutcome outcome) {
    switch (outcome) {
        case PaymentOutcome::Paid:
            return {{"resultStatus", "9000"}, {"memo", ""}};
        case PaymentOutcome::Failed:
            return {{"resultStatus", "4000"}, {"memo", "支付失败"}};
        case PaymentOutcome::Pending:
            return {{"resultStatus", "8000"}, {"memo", "正在处理中"}};
        case PaymentOutcome::Cancelled:
            break;
    }
    return {{"resultStatus", "6001"}, {"memo", "支付已取消"}};
}

}  // namespace sdk
