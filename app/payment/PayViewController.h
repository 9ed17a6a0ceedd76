#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/RVBaseVC.h"

namespace kit {
class Label;
}

namespace ravo {

// LEAST FORM until the payment screens land: the gift-card payment screen, showing only the
// order and the amount (in fen) it was given.
class PayViewController : public RVBaseVC {
public:
    std::string orderID;
    std::string orderSonID;
    std::int64_t nRemainMoney = 0;  // fen
    bool payDriect = false;
    void setOrderID(const std::string& id) { orderID = id; }
    void setOrderSonID(const std::string& id) { orderSonID = id; }
    void setNRemainMoney(std::int64_t fen) { nRemainMoney = fen; }
    void setPayDriect(bool direct) { payDriect = direct; }
    void viewDidLoad() override;

    std::shared_ptr<kit::Label> lblOrder;
};

}  // namespace ravo
