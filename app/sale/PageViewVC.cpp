/*
 * Reports a page's start and end to analytics and turns a failed load into a retry; both reports
 * read the title, so it should stay the same between them.
 */
#include "sale/PageViewVC.h"

#include <optional>
#include <string>

#include "parts/ViewControllerHUD.h"
#include "sdk/Analytics.h"

namespace ravo {

namespace {
std::optional<std::string> pageName(const std::string& title) {
    return title.empty() ? std::nullopt : std::optional(title);
}
}  // namespace

void PageViewVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    sdk::Analytics::beginLogPageView(pageName(title()));
}

void PageViewVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    sdk::Analytics::endLogPageView(pageName(title()));
}

void PageViewVC::offerRetry() {
    // The overlay goes first, so it can't cover the retry view.
    hideLoading(*this);
    showLoadFailedWithBlock(*this, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->loadData();
    });
}

}  // namespace ravo
