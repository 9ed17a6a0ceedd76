#include "booking/RVProdcutWebVC.h"

#include "api/RVProductDetailService.h"
#include "kit/WebView.h"
#include "net/URL.h"

namespace ravo {

RVProdcutWebVC::RVProdcutWebVC(std::shared_ptr<RVProductDetailService> service)
    : productService(std::move(service)) {}

std::shared_ptr<RVProdcutWebVC> RVProdcutWebVC::initWithProductService(
    const std::shared_ptr<RVProductDetailService>& service) {
    return std::make_shared<RVProdcutWebVC>(service);
}

void RVProdcutWebVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    webView = std::make_shared<kit::WebView>(view()->bounds());
    view()->addSubview(webView);
    const auto url = net::URL::fromString(productService ? productService->infoStr.value_or("") : "");
    // Only web pages open here; an address of another scheme leaves the page empty.
    if (url && (url->scheme() == "http" || url->scheme() == "https")) webView->loadRequest(url);
}

}  // namespace ravo
