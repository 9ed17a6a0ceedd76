#pragma once

#include <memory>
#include <string>

#include "foundation/RVBaseVC.h"

namespace kit {
class Label;
}

namespace ravo {

// LEAST FORM until the payment screens land: the card quick-pay page, showing only its address.
class RVWebViewPayVC : public RVBaseVC {
public:
    std::string infoStr;
    void setInfoStr(const std::string& address) { infoStr = address; }
    void viewDidLoad() override;

    std::shared_ptr<kit::Label> lblAddress;
};

}  // namespace ravo
