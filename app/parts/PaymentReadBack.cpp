#include "parts/PaymentReadBack.h"

#include "api/OrderPaidCheck.h"
#include "kit/Toast.h"

namespace ravo {

void readPaymentBack(const std::string& orderId, OpenAnswer answer, std::function<void()> paid,
                     std::function<void()> refused) {
    // Up as long as an error: the user must read it to go and check the order.
    auto unknown = [] { kit::Toast::show(kPaymentUnknownMessage); };
    readOrderPaid(
        orderId,
        [answer, paid = std::move(paid), refused = std::move(refused), unknown](bool isPaid) {
            if (isPaid) {
                if (paid) paid();
            } else if (answer == OpenAnswer::Refused) {
                if (refused) refused();
            } else {
                unknown();
            }
        },
        unknown);
}

}  // namespace ravo
