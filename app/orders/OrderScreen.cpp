/*
 * Runs the base class's step first, then logs the page; start and end pair up only while the title
 * stays unchanged.
 */
#include "orders/OrderScreen.h"

#include "sdk/Analytics.h"

namespace ravo {

void OrderScreen::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    sdk::Analytics::beginLogPageView(title());
}

void OrderScreen::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    sdk::Analytics::endLogPageView(title());
}

}  // namespace ravo
