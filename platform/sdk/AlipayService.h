#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk/Delivery.h"
#include "sdk/PaymentOutcome.h"

namespace sdk {

// The Alipay payment service's result: "resultStatus" ("9000" for a paid order) and "memo"
// (the service's message for any other outcome).
using AlipayResult = std::map<std::string, std::string>;

// Stand-in for the Alipay payment SDK: its shared service pays a signed order text for an app
// scheme and reports one result dictionary. Nothing leaves the process; the result is the one
// set on control(), handed back with its delivery, or the shell's chosen outcome. Main thread only.
class AlipayService {
public:
    using Callback = std::function<void(const AlipayResult& result)>;

    struct Payment {
        std::string orderString;
        std::string scheme;
    };

    // Knobs for tests and the shell, and what the service was asked.
    struct Control {
        // Whether the Alipay app counts as installed: what the system's check of the address
        // "alipay://" answers.
        bool installed = true;
        std::string resultStatus = "9000";
        std::string memo;
        Delivery delivery = Delivery::LaterTurn;
        OutcomeChooser outcomeChooser;
        std::vector<Payment> payments;
    };

    static AlipayService& defaultService();
    static Control& control();
    static void reset();

    void payOrder(const std::string& orderString, const std::string& scheme, Callback callback);

    // The result dictionary a chosen outcome gives.
    static AlipayResult resultFor(PaymentOutcome outcome);

private:
    AlipayService() = default;
};

}  // namespace sdk
