#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Delivery.h"
#include "sdk/PayReq.h"
#include "sdk/PayResp.h"
#include "sdk/PaymentOutcome.h"

namespace sdk {

class WXApiDelegate;

// Stand-in for the WeChat SDK: app registration, the installed test and sending a payment
// request. WeChat answers through the app's return address, which the app does not handle, so a
// response reaches only the delegate set on control(), and only when a test or the shell makes
// one. Main thread only.
class WeChatApi {
public:
    struct Control {
        bool installed = true;
        // Sent to `delegate` after each request with `delivery`; none, as in practice, sends nothing.
        std::optional<PayResp> response;
        Delivery delivery = Delivery::LaterTurn;
        std::weak_ptr<WXApiDelegate> delegate;
        OutcomeChooser outcomeChooser;
        std::vector<std::string> registrations;
        std::vector<PayReq> requests;
    };

    static Control& control();
    static void reset();

    // Records the app id; true.
    static bool registerApp(const std::string& appId);
    static bool isWXAppInstalled();
    // Records the request; true when WeChat is installed (nothing is sent otherwise).
    static bool safeSendReq(const PayReq& request);

    // Sends `response` to the delegate at once.
    static void sendResponse(const PayResp& response);

    // The response a chosen outcome gives.
    static PayResp responseFor(PaymentOutcome outcome);
};

}  // namespace sdk
