#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace kit {
class Label;
}

namespace ravo {

class RVProductService;

// TEMPORARY stand-in for the group-tour and free-tour detail screens until they are built: it
// is registered under their storyboard scenes ("RVFTProductDetail" / "FTProductDetail" and
// "RVSTProductDetail" / "STProductDetailVC"), takes the product service and the breadcrumb as
// they will, and only shows the product id and the class it was given.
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
