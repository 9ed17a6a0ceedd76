#pragma once

#include <cstdint>
#include <string>

#include "foundation/RVBaseVC.h"

namespace ravo {

// LEAST FORM until the payment screens land: the gift-card payment screen with the order it
// pays and the amount due, in fen.
class PayViewController : public RVBaseVC {
public:
    PayViewController() = default;

    std::string orderID;
    std::string orderSonID;
    std::int64_t nRemainMoney = 0;  // fen
    void setOrderID(const std::string& id) { orderID = id; }
    void setOrderSonID(const std::string& id) { orderSonID = id; }
    void setNRemainMoney(std::int64_t fen) { nRemainMoney = fen; }
};

}  // namespace ravo
