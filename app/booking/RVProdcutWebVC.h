#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace kit {
class Label;
}

namespace ravo {

class RVProductDetailService;

// TEMPORARY stand-in for the web-page host until it is built: it takes the product service and
// the back-to-home switch as the host will, and only shows the address it was given.
class RVProdcutWebVC : public RVBaseVC {
public:
    explicit RVProdcutWebVC(std::shared_ptr<RVProductDetailService> service);
    void viewDidLoad() override;

    std::shared_ptr<RVProductDetailService> service;
    // Leaves out the back-to-home bar button.
    bool isHidenButton = false;
    std::shared_ptr<kit::Label> lblAddress;
};

}  // namespace ravo
