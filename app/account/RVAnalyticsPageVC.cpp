/*
 * Brackets a screen's time on display with a begin and an end report under its title; a screen
 * with an empty title passes no name to either.
 */
#include "account/RVAnalyticsPageVC.h"

#include "sdk/Analytics.h"

namespace ravo {

std::optional<std::string> RVAnalyticsPageVC::pageName() const {
    return title().empty() ? std::nullopt : std::optional(title());
}

void RVAnalyticsPageVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    sdk::Analytics::beginLogPageView(pageName());
}

void RVAnalyticsPageVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    sdk::Analytics::endLogPageView(pageName());
}

}  // namespace ravo
