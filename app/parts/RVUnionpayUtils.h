#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/UPPayPluginDelegate.h"

namespace kit {
class ViewController;
}

namespace ravo {

// Starts a UnionPay payment for a transaction number from the payment host and maps the
// plugin's result to one of two blocks: "success" runs the success block, "fail" the failure
// block with "支付失败", anything else the failure block with "支付取消". The blocks stay stored
// until the next payment replaces them, so a second report reaches them again.
class RVUnionpayUtils : public sdk::UPPayPluginDelegate {
public:
    using SuccessBlock = std::function<void()>;
    using FailedBlock = std::function<void(const std::string& message)>;

    static std::shared_ptr<RVUnionpayUtils> sharedUnionpayUtils();

    // Stores the blocks and starts the plugin (mode from the settings) over `viewController`.
    void loadUnionpay(const std::string& transactionNumber, const std::shared_ptr<kit::ViewController>& viewController,
                      SuccessBlock success, FailedBlock failed);
    void UPPayPluginResult(const std::string& result) override;

    SuccessBlock successBlock;
    FailedBlock failedBlock;
};

}  // namespace ravo
