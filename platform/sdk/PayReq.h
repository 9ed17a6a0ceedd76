#pragma once

#include <cstdint>
#include <string>

namespace sdk {

// A WeChat payment request, as handed to WeChatApi::safeSendReq.
struct PayReq {
    std::string partnerId;
    std::string prepayId;
    std::string package;
    std::string nonceStr;
    std::uint32_t timeStamp = 0;
    std::string sign;

    bool operator==(const PayReq&) const = default;
};

}  // namespace sdk
