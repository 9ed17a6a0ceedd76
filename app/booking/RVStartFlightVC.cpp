#include "booking/RVStartFlightVC.h"

#include "api/RVProductDetailService.h"
#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

RVStartFlightVC::RVStartFlightVC(std::shared_ptr<RVProductDetailService> service)
    : productService(std::move(service)) {}

std::shared_ptr<RVStartFlightVC> RVStartFlightVC::initWithService(
    const std::shared_ptr<RVProductDetailService>& service) {
    return std::make_shared<RVStartFlightVC>(service);
}

void RVStartFlightVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    setTitle("选择出发日期");
    const std::string id = productService ? productService->productId.value_or("") : std::string();
    const std::string travelClass =
        productService ? productService->RavoTravelClassID.value_or("") : std::string();
    lblProduct = std::make_shared<kit::Label>(kit::Rect(20, 120, kit::Screen::bounds().width() - 40, 60));
    lblProduct->setNumberOfLines(2);
    lblProduct->setTextAlignment(gfx::TextAlignment::Center);
    lblProduct->setText("产品 " + id + "\n" + travelClass);
    view()->addSubview(lblProduct);
}

}  // namespace ravo
