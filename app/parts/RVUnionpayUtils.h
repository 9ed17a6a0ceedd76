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
// plugin's result to one of two blocks: "success" runs the success block, the user's "cancel" the
// failure block with "支付取消". Any other result ("fail", or a text that does not say) may come
// after the money was taken: the order is read back first (readPaymentBack); paid runs the success
// block, "fail" on an order not paid the failure block with "支付失败". The blocks stay stored
// until the next payment replaces them, so a second report reaches them again.
class RVUnionpayUtils : public sdk::UPPayPluginDelegate {
public:
    using SuccessBlock = std::function<void()>;
    using FailedBlock = std::function<void(const std::string& message)>;

    static std::shared_ptr<RVUnionpayUtils> sharedUnionpayUtils();

    // Stores the blocks and the order paid (the marker's "orderid") and starts the plugin (mode
    // from the settings) over `viewController`.
    void loadUnionpay(const std::string& transactionNumber,
                      const std::shared_ptr<kit::ViewController>& viewController, SuccessBlock success,
                      FailedBlock failed, const std::string& orderId);
    void UPPayPluginResult(const std::string& result) override;

    SuccessBlock successBlock;
    FailedBlock failedBlock;
    std::string orderID;
};

}  // namespace ravo
