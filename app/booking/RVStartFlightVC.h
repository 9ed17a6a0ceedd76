#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace kit {
class Label;
}

namespace ravo {

class RVProductDetailService;

// The departure-date screen of a product. For now it shows the product and the travel class of
// the service it was opened with.
class RVStartFlightVC : public RVBaseVC {
public:
    explicit RVStartFlightVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVStartFlightVC> initWithService(const std::shared_ptr<RVProductDetailService>& service);

    void viewDidLoad() override;

    std::shared_ptr<RVProductDetailService> productService;
    std::shared_ptr<kit::Label> lblProduct;
};

}  // namespace ravo
