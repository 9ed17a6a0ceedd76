#pragma once

#include <string>

namespace sdk {

// WeChat's answer to a payment request: errCode 0 paid, -1 failed, -2 cancelled by the user.
struct PayResp {
    int errCode = 0;
    std::string errStr;
    int type = 0;

    bool operator==(const PayResp&) const = default;
};

}  // namespace sdk
