#include "parts/RVUnionpayUtils.h"

#include "foundation/Settings.h"
#include "sdk/UnionPayPlugin.h"

namespace ravo {

std::shared_ptr<RVUnionpayUtils> RVUnionpayUtils::sharedUnionpayUtils() {
    static const auto shared = std::make_shared<RVUnionpayUtils>();
    return shared;
}

void RVUnionpayUtils::loadUnionpay(const std::string& transactionNumber,
                                   const std::shared_ptr<kit::ViewController>& viewController, SuccessBlock success,
                                   FailedBlock failed) {
    successBlock = std::move(success);
    failedBlock = std::move(failed);
    sdk::UnionPayPlugin::startPay(transactionNumber, Settings::current().unionPayMode, viewController,
                                  sharedUnionpayUtils());
}

void RVUnionpayUtils::UPPayPluginResult(const std::string& result) {
    // Copies: a block may start the next payment, which replaces the stored ones.
    if (result == "success") {
        if (auto success = successBlock) success();
    } else if (auto failed = failedBlock) {
        failed(result == "fail" ? "支付失败" : "支付取消");
    }
}

}  // namespace ravo
