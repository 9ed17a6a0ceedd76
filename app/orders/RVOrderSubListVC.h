#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace ravo {

class RVMyHomeService;

// LEAST FORM until the order screens land: the sub-order payment list as a screen on the stack
// that the payment screens return to; it holds the account service of the order screens.
class RVOrderSubListVC : public RVBaseVC {
public:
    explicit RVOrderSubListVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {}

    std::shared_ptr<RVMyHomeService> service;
};

}  // namespace ravo
