#pragma once

#include <string>

namespace sdk {

// Receives the UnionPay plugin's result text: "success", "fail", or anything else for a
// cancelled payment.
class UPPayPluginDelegate {
public:
    virtual ~UPPayPluginDelegate() = default;
    virtual void UPPayPluginResult(const std::string& result) = 0;
};

}  // namespace sdk
