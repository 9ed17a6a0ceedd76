#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace ravo {

class RVProductDetailService;

// TEMPORARY least form of the special-sale detail until its own screen lands: a titled screen
// holding the product service.
class RVSSProductDetailVC : public RVBaseVC {
public:
    explicit RVSSProductDetailVC(std::shared_ptr<RVProductDetailService> productService)
        : productService(std::move(productService)) {
        setTitle("特卖会");
    }

    std::shared_ptr<RVProductDetailService> productService;
};

}  // namespace ravo
