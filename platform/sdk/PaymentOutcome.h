#pragma once

#include <functional>

namespace sdk {

// What a payment stand-in reports: as a person chose on its sheet in the shell, or Pending when
// the channel could not learn whether the payment was taken (its settlement's answer was lost).
enum class PaymentOutcome { Paid, Failed, Cancelled, Pending };

// Installed by the shell on a payment stand-in: asked when a payment starts, in place of the
// scripted result. It shows its sheet and calls `choose` once, now or later, on the main thread;
// the stand-in then hands the matching result to the payer at once. Later calls are ignored.
using OutcomeChooser = std::function<void(std::function<void(PaymentOutcome)> choose)>;

// Asks `chooser` and passes its first choice to `onChoice`.
void askOutcome(OutcomeChooser chooser, std::function<void(PaymentOutcome)> onChoice);

}  // namespace sdk
