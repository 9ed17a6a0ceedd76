#include "booking/RVProdcutWebVC.h"

#include "api/RVProductDetailService.h"
#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

RVProdcutWebVC::RVProdcutWebVC(std::shared_ptr<RVProductDetailService> service) : service(std::move(service)) {}

void RVProdcutWebVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    lblAddress = std::make_shared<kit::Label>(kit::Rect(20, 120, kit::Screen::bounds().width() - 40, 60));
    lblAddress->setNumberOfLines(2);
    lblAddress->setTextAlignment(gfx::TextAlignment::Center);
    lblAddress->setText(service && service->infoStr ? *service->infoStr : std::string());
    view()->addSubview(lblAddress);
}

}  // namespace ravo
