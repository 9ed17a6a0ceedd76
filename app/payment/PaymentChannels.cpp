#include "payment/PaymentChannels.h"

namespace ravo {

// The channels are not built yet: nothing starts.
void paySpecialSaleOrder(const std::shared_ptr<kit::ViewController>&, PayChannel, const PayOrder&) {}

}  // namespace ravo
