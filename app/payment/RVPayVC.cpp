#include "payment/RVPayVC.h"

#include "api/RVProductDetailService.h"
#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

void RVPayVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    lblAddress = std::make_shared<kit::Label>(kit::Rect(15, 40, kit::Screen::bounds().width() - 30, 200));
    lblAddress->setNumberOfLines(0);
    lblAddress->setText(pdservice && pdservice->infoStr ? *pdservice->infoStr : std::string());
    view()->addSubview(lblAddress);
}

}  // namespace ravo
