/*
 * Keeps one payment's blocks and order number in a shared object while the plugin runs, then uses
 * the plugin's result text to choose which block to run.
 */
#include "parts/RVUnionpayUtils.h"

#include "foundation/Settings.h"
#include "parts/PaymentReadBack.h"
#include "sdk/UnionPayPlugin.h"

namespace ravo {

std::shared_ptr<RVUnionpayUtils> RVUnionpayUtils::sharedUnionpayUtils() {
    static const auto shared = std::make_shared<RVUnionpayUtils>();
    return shared;
}

void RVUnionpayUtils::loadUnionpay(const std::string& transactionNumber,
                                   const std::shared_ptr<kit::ViewController>& viewController,
                                   SuccessBlock success, FailedBlock failed, const std::string& orderId) {
    successBlock = std::move(success);
    failedBlock = std::move(failed);
    orderID = orderId;
    // The plugin reports to the shared instance, so call this method on that instance; otherwise
    // the blocks stored above are not the ones the result finds.
    sdk::UnionPayPlugin::startPay(transactionNumber, Settings::current().unionPayMode, viewController,
                                  sharedUnionpayUtils());
}

void RVUnionpayUtils::UPPayPluginResult(const std::string& result) {
    // Copies: a block may start the next payment, which replaces the stored ones.
    auto success = successBlock;
    auto failed = failedBlock;
    if (result == "success") {
        if (success) success();
    } else if (!failed) {
        return;
    } else if (result == "cancel") {
        failed("支付取消");
    } else {
        // Only the text "fail" counts as a refusal; an empty or unfamiliar text goes in as
        // Unknown. `failed` is set here, because the branch above has already returned without it.
        readPaymentBack(orderID, result == "fail" ? OpenAnswer::Refused : OpenAnswer::Unknown, success,
                        [failed] { failed("支付失败"); });
    }
}

}  // namespace ravo
