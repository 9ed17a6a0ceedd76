#include "startup/BundleInterfaces.h"

#include "booking/BookingScenes.h"
#include "foundation/FoundationNibs.h"
#include "home/HomeStoryboards.h"
#include "home/ListPageInterfaces.h"
#include "specialsale/SpecialSaleScenes.h"

namespace ravo {

void registerBundleInterfaces() {
    registerFoundationNibs();
    registerHomeStoryboards();
    registerListPageInterfaces();
    registerBookingScenes();
    registerSpecialSaleScenes();
}

}  // namespace ravo
