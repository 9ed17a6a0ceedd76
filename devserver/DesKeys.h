#pragma once

#include <string>

namespace devserver {

// The three 8-character key texts of the body cipher. The client reads the same environment
// variables with the same defaults, so both ends agree unless a test sets one side on purpose.
struct DesKeys {
    std::string business;  // key A: new-generation bodies and replies, the login password
    std::string pay;       // key B: payment-host bodies and replies, the pay token
    std::string web;       // key C: the user id in the "t" parameter of page addresses

    static constexpr const char* kDefaultBusiness = "RvBiz#15";
    static constexpr const char* kDefaultPay = "RvPay#15";
    static constexpr const char* kDefaultWeb = "RvWeb#15";

    // RAVO_DES_KEY_BUSINESS, RAVO_DES_KEY_PAY, RAVO_DES_KEY_WEB, or the defaults.
    static DesKeys fromEnvironment();
};

}  // namespace devserver
