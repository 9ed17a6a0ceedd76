#include "startup/BundleInterfaces.h"

#include "booking/BookingScenes.h"
#include "foundation/FoundationNibs.h"
#include "home/HomeStoryboards.h"
#include "home/ListPageInterfaces.h"
#include "orders/OrderScenes.h"

namespace ravo {

void registerBundleInterfaces() {
    registerFoundationNibs();
    registerHomeStoryboards();
    registerListPageInterfaces();
    registerBookingScenes();
    registerOrderScenes();
}

}  // namespace ravo
