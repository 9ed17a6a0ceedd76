#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace ravo {

class RVMyHomeService;

// TEMPORARY least form of the frequent-traveller list until the orders area lands: it takes the
// account service and the domestic flag as the chooser will, and shows nothing.
class RVHotelCommonVC : public RVBaseVC {
public:
    explicit RVHotelCommonVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {
        setTitle("常用旅客");
    }
    void setIsGuoNei(bool domestic) { isGuoNei = domestic; }

    std::shared_ptr<RVMyHomeService> service;
    bool isGuoNei = true;
};

}  // namespace ravo
