/*
 * Shows a title and one centred label with the product id taken from the service given to the
 * constructor. The label is made once, in viewDidLoad, so a later change of the id does not reach
 * it.
 */
#include "specialsale/RVSSProductDetailVC.h"

#include "api/RVProductDetailService.h"
#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

RVSSProductDetailVC::RVSSProductDetailVC(std::shared_ptr<RVProductDetailService> service)
    : pdservice(std::move(service)) {}

void RVSSProductDetailVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    setTitle("特卖会");
    lblProduct = std::make_shared<kit::Label>(kit::Rect(20, 120, kit::Screen::bounds().width() - 40, 60));
    lblProduct->setTextAlignment(gfx::TextAlignment::Center);
    // Without a service or a product id the label shows the word alone, with nothing after it.
    lblProduct->setText("产品 " + (pdservice && pdservice->productId ? *pdservice->productId : std::string()));
    view()->addSubview(lblProduct);
}

}  // namespace ravo
