#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace kit {
class Label;
}

namespace ravo {

class RVProductDetailService;

// LEAST FORM until the payment screens land: the web pay host, showing only the address of the
// service it was created on.
class RVPayVC : public RVBaseVC {
public:
    explicit RVPayVC(std::shared_ptr<RVProductDetailService> service) : pdservice(std::move(service)) {}
    void viewDidLoad() override;

    std::shared_ptr<RVProductDetailService> pdservice;
    std::shared_ptr<kit::Label> lblAddress;
};

}  // namespace ravo
