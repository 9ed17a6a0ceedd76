#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace ravo {

class RVMyHomeService;

// TEMPORARY least form of the favourites list until its own screen lands: a titled screen.
class RVMyAttentionVC : public RVBaseVC {
public:
    explicit RVMyAttentionVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {
        setTitle("我的关注");
    }

    std::shared_ptr<RVMyHomeService> service;
};

}  // namespace ravo
