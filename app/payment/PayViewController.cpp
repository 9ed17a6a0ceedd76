#include "payment/PayViewController.h"

#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

void PayViewController::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    lblOrder = std::make_shared<kit::Label>(kit::Rect(15, 40, kit::Screen::bounds().width() - 30, 100));
    lblOrder->setNumberOfLines(0);
    lblOrder->setText(orderID + "\n" + orderSonID + "\n" + std::to_string(nRemainMoney));
    view()->addSubview(lblOrder);
}

}  // namespace ravo
