#pragma once

#include <memory>

#include "api/RVMyHomeService.h"
#include "foundation/RVBaseVC.h"

namespace ravo {

// TEMPORARY least form of the order list until its own screen lands: a screen titled after the
// service's order state when it loads.
class RVOrderListVC : public RVBaseVC {
public:
    explicit RVOrderListVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {}

    void viewDidLoad() override {
        RVBaseVC::viewDidLoad();
        const auto state = service->orderState;
        setTitle(state == 1 ? "待付款" : state == 2 ? "我的订单" : "待评价");
    }

    std::shared_ptr<RVMyHomeService> service;
};

}  // namespace ravo
