#pragma once

#include <optional>
#include <string>

#include "parts/RVBaseVC.h"

namespace ravo {

// A base screen that reports its page start and end, by its title, to the analytics service as
// it appears and goes.
class RVAnalyticsPageVC : public RVBaseVC {
public:
    using RVBaseVC::RVBaseVC;

    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::optional<std::string> pageName() const;
};

}  // namespace ravo
