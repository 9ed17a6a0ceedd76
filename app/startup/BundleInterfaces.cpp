#include "startup/BundleInterfaces.h"

#include "account/MyHomeInterfaces.h"
#include "booking/BookingScenes.h"
#include "foundation/FoundationNibs.h"
#include "home/HomeStoryboards.h"
#include "home/ListPageInterfaces.h"

namespace ravo {

void registerBundleInterfaces() {
    registerFoundationNibs();
    registerHomeStoryboards();
    registerListPageInterfaces();
    registerBookingScenes();
    registerMyHomeInterfaces();
}

}  // namespace ravo
