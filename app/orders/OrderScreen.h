#pragma once

#include "parts/RVBaseVC.h"

namespace ravo {

// A screen of the order, comment and traveller area: it reports the start and the end of its
// page, under its title, to the analytics service as it appears and disappears.
class OrderScreen : public RVBaseVC {
public:
    using RVBaseVC::RVBaseVC;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
};

}  // namespace ravo
