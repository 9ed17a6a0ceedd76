#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace ravo {

class RVMyHomeService;

// TEMPORARY least form of the feedback form until its own screen lands: a titled screen.
class RVFeedBack : public RVBaseVC {
public:
    explicit RVFeedBack(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {
        setTitle("意见反馈");
    }

    std::shared_ptr<RVMyHomeService> service;
};

}  // namespace ravo
