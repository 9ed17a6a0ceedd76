#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace kit {
class Label;
}

namespace ravo {

class RVProductDetailService;

// TEMPORARY stand-in for the special-sale detail screen until it is built: it takes the product
// service as the screen will, and only shows the product id it holds.
class RVSSProductDetailVC : public RVBaseVC {
public:
    explicit RVSSProductDetailVC(std::shared_ptr<RVProductDetailService> service);
    void viewDidLoad() override;

    std::shared_ptr<RVProductDetailService> pdservice;
    std::shared_ptr<kit::Label> lblProduct;
};

}  // namespace ravo
