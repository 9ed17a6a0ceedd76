#pragma once

namespace ravo {

// Registers the payment screens' layout resources: "RVPayVC" and "RVWebViewPayVC".
void registerPaymentScenes();

}  // namespace ravo
