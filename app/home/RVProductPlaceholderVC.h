#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace kit {
class Label;
}

namespace ravo {

class RVProductService;

// TEMPORARY stand-in for the free-tour detail screen until it is built: it is registered under
// its storyboard scene ("RVSTProductDetail" / "STProductDetailVC"), takes the product service
// and the breadcrumb as it will, and only shows the product id and the class it was given.
class RVProductPlaceholderVC : public RVBaseVC {
public:
    void setService(const std::shared_ptr<RVProductService>& service) { this->service = service; }
    void setGAStr(const std::string& text) { GAStr = text; }
    void viewDidLoad() override;

    static void registerScenes();

    std::shared_ptr<RVProductService> service;
    std::shared_ptr<kit::Label> lblProduct;
};

}  // namespace ravo
