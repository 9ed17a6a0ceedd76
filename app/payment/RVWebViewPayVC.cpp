#include "payment/RVWebViewPayVC.h"

#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

void RVWebViewPayVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("信用卡支付");
    view()->setBackgroundColor(gfx::Color::whiteColor());
    lblAddress = std::make_shared<kit::Label>(kit::Rect(15, 40, kit::Screen::bounds().width() - 30, 200));
    lblAddress->setNumberOfLines(0);
    lblAddress->setText(infoStr);
    view()->addSubview(lblAddress);
}

}  // namespace ravo
