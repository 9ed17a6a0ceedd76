#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace kit {
class ImageView;
}

namespace ravo {

// The service-promise page: one full-screen picture, from the interface file "RVPromistVC",
// chosen by the screen's pixel size.
class RVPromistVC : public RVBaseVC {
public:
    static void registerNib();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    std::weak_ptr<kit::ImageView> promistImageView;
};

}  // namespace ravo
