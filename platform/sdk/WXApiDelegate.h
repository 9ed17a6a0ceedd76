#pragma once

#include "sdk/PayResp.h"

namespace sdk {

// Receives WeChat's responses.
class WXApiDelegate {
public:
    virtual ~WXApiDelegate() = default;
    virtual void onResp(const PayResp& response) = 0;
};

}  // namespace sdk
