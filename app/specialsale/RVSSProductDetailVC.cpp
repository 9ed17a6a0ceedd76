#include "specialsale/RVSSProductDetailVC.h"

#include "api/RVProductDetailService.h"
#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

void RVSSProductDetailVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    setTitle("特卖会");
    lblProduct = std::make_shared<kit::Label>(kit::Rect(20, 120, kit::Screen::bounds().width() - 40, 30));
    lblProduct->setTextAlignment(gfx::TextAlignment::Center);
    lblProduct->setText("产品 " + (service && service->productId ? *service->productId : std::string()));
    view()->addSubview(lblProduct);
}

}  // namespace ravo
