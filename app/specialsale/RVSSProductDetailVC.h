#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace kit {
class Label;
}

namespace ravo {

class RVProductDetailService;

// TEMPORARY least form of the special-sale detail screen: it takes the product service as the
// real screen will and shows only the product id it was given.
class RVSSProductDetailVC : public RVBaseVC {
public:
    explicit RVSSProductDetailVC(std::shared_ptr<RVProductDetailService> service)
        : service(std::move(service)) {}
    static std::shared_ptr<RVSSProductDetailVC> initWithProductService(
        std::shared_ptr<RVProductDetailService> service) {
        return std::make_shared<RVSSProductDetailVC>(std::move(service));
    }
    void viewDidLoad() override;

    std::shared_ptr<RVProductDetailService> service;
    std::shared_ptr<kit::Label> lblProduct;
};

}  // namespace ravo
