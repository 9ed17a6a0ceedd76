#pragma once

#include <string>

#include "foundation/RVBaseVC.h"

namespace ravo {

// LEAST FORM until the payment screens land: the credit-card quick-pay page, holding the address
// it is to load.
class RVWebViewPayVC : public RVBaseVC {
public:
    RVWebViewPayVC() = default;

    std::string infoStr;
    void setInfoStr(const std::string& address) { infoStr = address; }
};

}  // namespace ravo
