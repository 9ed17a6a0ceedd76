#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace ravo {

class RVMyHomeService;

// TEMPORARY least form of the system-message list until its own screen lands: a titled screen.
class RVSystemMessageVC : public RVBaseVC {
public:
    explicit RVSystemMessageVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {
        setTitle("系统消息");
    }

    std::shared_ptr<RVMyHomeService> service;
};

}  // namespace ravo
