#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/Delivery.h"
#include "sdk/PaymentOutcome.h"

namespace kit {
class ViewController;
}

namespace sdk {

class UPPayPluginDelegate;

// Stand-in for the UnionPay payment plugin: a start with a transaction number, a mode, the
// presenting screen and a result receiver; the result is one text sent to the receiver. The
// plugin keeps only weak references to the screen and the receiver. Main thread only.
class UnionPayPlugin {
public:
    struct Start {
        std::string transactionNumber;
        std::string mode;
        std::weak_ptr<kit::ViewController> viewController;
        std::weak_ptr<UPPayPluginDelegate> delegate;
    };

    struct Control {
        std::string result = "success";
        Delivery delivery = Delivery::LaterTurn;
        OutcomeChooser outcomeChooser;
        std::vector<Start> starts;
    };

    static Control& control();
    static void reset();

    // Always starts (true).
    static bool startPay(const std::string& transactionNumber, const std::string& mode,
                         const std::shared_ptr<kit::ViewController>& viewController,
                         const std::shared_ptr<UPPayPluginDelegate>& delegate);

    // Sends `result` at once to the receiver of the latest start, as the plugin may report again
    // without a new start. Nothing happens without a start or when the receiver is gone.
    static void deliverResult(const std::string& result);

    // The result text a chosen outcome gives.
    static std::string resultFor(PaymentOutcome outcome);
};

}  // namespace sdk
