#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace ravo {

class RVMyHomeService;

// TEMPORARY least form of the frequent-traveller screen until its own screen lands: a titled screen.
class RVHotelCommonVC : public RVBaseVC {
public:
    explicit RVHotelCommonVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {
        setTitle("常用旅客");
    }

    std::shared_ptr<RVMyHomeService> service;
};

}  // namespace ravo
