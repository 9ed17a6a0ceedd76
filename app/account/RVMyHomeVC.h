#pragma once

#include "kit/ViewController.h"

namespace ravo {

// The "My" page, root of the fifth tab. It is not a base screen.
class RVMyHomeVC : public kit::ViewController {
public:
    RVMyHomeVC();
    void viewDidLoad() override;
};

}  // namespace ravo
