#pragma once

#include <memory>

#include "sale/PageViewVC.h"

namespace kit {
class TextView;
class WebView;
}  // namespace kit

namespace ravo {

class RVProductDetailService;

// "签证须知" as the product's visa web page (`VisaUrl`); only an http or https address loads.
class RVVisaNativeVC : public PageViewVC {
public:
    explicit RVVisaNativeVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVVisaNativeVC> initWithServiceProductForVisa(
        std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    std::weak_ptr<kit::WebView> visaWebShow;
    std::weak_ptr<kit::TextView> textView;
    std::shared_ptr<RVProductDetailService> productService;

    void viewDidLoad() override;
    // Loads the visa page, when its address is a web address.
    void loadData() override;
    void navBack();
};

}  // namespace ravo
