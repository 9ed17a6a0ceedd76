/*
 * Registers a product screen as a storyboard scene and, once its view loads, centres the service's
 * product id and travel class on a white page. The service is read once, in viewDidLoad, so it
 * must be set before the view is first used.
 */
#include "home/RVProductPlaceholderVC.h"

#include "api/RVProductService.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/Storyboard.h"

namespace ravo {

void RVProductPlaceholderVC::registerScenes() {
    kit::Storyboard::registerScene<RVProductPlaceholderVC>("RVSTProductDetail", "STProductDetailVC");
}

void RVProductPlaceholderVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    // A missing service or an unset field becomes empty text, so the screen still loads.
    const std::string id = service && service->productId ? *service->productId : std::string();
    const std::string travelClass =
        service && service->ravoProductClassId ? *service->ravoProductClassId : std::string();
    setTitle(travelClass);
    lblProduct = std::make_shared<kit::Label>(kit::Rect(20, 120, kit::Screen::bounds().width() - 40, 60));
    lblProduct->setNumberOfLines(2);
    lblProduct->setTextAlignment(gfx::TextAlignment::Center);
    lblProduct->setText("产品 " + id + "\n" + travelClass);
    view()->addSubview(lblProduct);
}

}  // namespace ravo
