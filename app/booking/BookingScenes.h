#pragma once

namespace ravo {

// Registers the booking screens' layout resources: "RVStartFlightVC", "RVTravelListCell",
// "RVPactVC" and "RVVisDetailVC".
void registerBookingScenes();

}  // namespace ravo
