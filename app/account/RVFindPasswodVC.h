#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace ravo {

class RVLoginService;

// TEMPORARY stand-in for the find-password screen until it is built: it takes the login
// screen's service as the screen will and shows only its title.
class RVFindPasswodVC : public RVBaseVC {
public:
    explicit RVFindPasswodVC(std::shared_ptr<RVLoginService> service);
    void viewDidLoad() override;

    std::shared_ptr<RVLoginService> service;
};

}  // namespace ravo
