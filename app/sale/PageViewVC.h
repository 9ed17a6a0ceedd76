#pragma once

#include "parts/RVBaseVC.h"

namespace ravo {

// A screen of the older product pages: its appearance reports the page start and end to the
// analytics service under its title (no name while the title is unset), and a failed load
// offers the tap-to-retry view, whose tap loads again.
class PageViewVC : public RVBaseVC {
public:
    using RVBaseVC::RVBaseVC;

    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    virtual void loadData() = 0;

protected:
    // Hides the loading overlay and shows the retry view, whose tap runs `loadData`.
    void offerRetry();
};

}  // namespace ravo
