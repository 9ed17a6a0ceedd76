/*
 * Gathers the registration of the application's areas into one call, with one function for each
 * area.
 */
#include "startup/BundleInterfaces.h"

#include "account/LoginInterfaces.h"
#include "account/MyHomeInterfaces.h"
#include "booking/BookingScenes.h"
#include "detail/DetailScenes.h"
#include "home/HomeStoryboards.h"
#include "home/ListPageInterfaces.h"
#include "orders/OrderScenes.h"
#include "parts/FoundationNibs.h"
#include "payment/PaymentScenes.h"
#include "sale/SaleScenes.h"

namespace ravo {

// Has to finish before AppDelegate builds the tab bar: without the scenes of "RVHomeSB" and
// "RVSearchSB" those two tabs would be empty stacks. A new area adds its include and its call
// here.
void registerBundleInterfaces() {
    registerFoundationNibs();
    registerHomeStoryboards();
    registerListPageInterfaces();
    registerDetailScenes();
    registerBookingScenes();
    registerSaleScenes();
    registerPaymentScenes();
    registerLoginInterfaces();
    registerMyHomeInterfaces();
    registerOrderScenes();
}

}  // namespace ravo
