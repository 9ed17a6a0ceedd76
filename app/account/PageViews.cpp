/*
 * Reports a screen's start and end to analytics under the title it has at each call, so the title
 * must stay the same in between for the two names to match.
 */
#include "account/PageViews.h"

#include <optional>
#include <string>

#include "kit/ViewController.h"
#include "sdk/Analytics.h"

namespace ravo {

namespace {

std::optional<std::string> pageName(const kit::ViewController& screen) {
    return screen.title().empty() ? std::nullopt : std::optional(screen.title());
}

}  // namespace

void logPageStart(const kit::ViewController& screen) {
    sdk::Analytics::beginLogPageView(pageName(screen));
}

void logPageEnd(const kit::ViewController& screen) {
    sdk::Analytics::endLogPageView(pageName(screen));
}

}  // namespace ravo
