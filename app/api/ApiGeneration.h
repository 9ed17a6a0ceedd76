#pragma once

namespace ravo {

// The three request and reply forms the agency's servers speak: old generation (plain JSON),
// new generation (JSON body and reply content DES-wrapped under "Content"), and the payment
// host's bare DES-wrapped body.
enum class ApiGeneration { Old, New, PayHost };

}  // namespace ravo
