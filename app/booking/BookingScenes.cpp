/*
 * Has the three booking screens and the traveller row each register their own layout, in one plain
 * call.
 */
#include "booking/BookingScenes.h"

#include "booking/RVPactVC.h"
#include "booking/RVStartFlightVC.h"
#include "booking/RVTravelListCell.h"
#include "booking/RVVisDetailVC.h"

namespace ravo {

void registerBookingScenes() {
    RVStartFlightVC::registerNib();
    RVTravelListCell::registerNib();
    RVPactVC::registerNib();
    RVVisDetailVC::registerNib();
}

}  // namespace ravo
