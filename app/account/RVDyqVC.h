#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace ravo {

class RVMyHomeService;

// TEMPORARY least form of the voucher list until its own screen lands: a titled screen.
class RVDyqVC : public RVBaseVC {
public:
    explicit RVDyqVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {}

    std::shared_ptr<RVMyHomeService> service;
};

}  // namespace ravo
