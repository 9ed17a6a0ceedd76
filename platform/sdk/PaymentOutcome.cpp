/*
 * Wraps the callback so that only the first choice reaches it.
 */
#include "sdk/PaymentOutcome.h"

#include <memory>

namespace sdk {

void askOutcome(OutcomeChooser chooser, std::function<void(PaymentOutcome)> onChoice) {
    // Shared because std::function may be copied, and all copies must see the same used-up state.
    auto pending = std::make_shared<std::function<void(PaymentOutcome)>>(std::move(onChoice));
    chooser([pending](PaymentOutcome outcome) {
        if (!*pending) return;
        // Moved out and cleared before the call, so a choice made from inside the callback is
        // ignored.
        auto once = std::move(*pending);
        *pending = nullptr;
        once(outcome);
    });
}

}  // namespace sdk
