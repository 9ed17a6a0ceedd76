#pragma once

#include <memory>

#include "account/RVAnalyticsPageVC.h"

namespace kit {
class ImageView;
}

namespace ravo {

// The service-promise page: one full-screen picture, from the interface file "RVPromistVC",
// chosen by the screen's pixel size.
class RVPromistVC : public RVAnalyticsPageVC {
public:
    static void registerNib();

    void viewDidLoad() override;

    std::weak_ptr<kit::ImageView> promistImageView;
};

}  // namespace ravo
