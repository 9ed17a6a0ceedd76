/*
 * Registers both payment screens' layouts through each class's own registerNib.
 */
#include "payment/PaymentScenes.h"

#include "payment/RVPayVC.h"
#include "payment/RVWebViewPayVC.h"

namespace ravo {

void registerPaymentScenes() {
    RVPayVC::registerNib();
    RVWebViewPayVC::registerNib();
}

}  // namespace ravo
