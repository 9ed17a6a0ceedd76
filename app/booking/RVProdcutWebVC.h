#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace kit {
class WebView;
}

namespace ravo {

class RVProductDetailService;

// The web page screen of a product page: it opens the service's `infoStr` (http and https only;
// any other address leaves the page empty).
class RVProdcutWebVC : public RVBaseVC {
public:
    explicit RVProdcutWebVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVProdcutWebVC> initWithProductService(
        const std::shared_ptr<RVProductDetailService>& service);

    void viewDidLoad() override;

    std::shared_ptr<RVProductDetailService> productService;
    std::shared_ptr<kit::WebView> webView;
};

}  // namespace ravo
