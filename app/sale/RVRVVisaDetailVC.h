#pragma once

#include <memory>

#include "parts/RVBaseVC.h"

namespace kit {
class WebView;
}

namespace ravo {

class RVProductDetailService;

// "签证须知" as the server's visa text, shown as an HTML page built here. Offline it stays empty
// without a word; a failed request flashes "加载失败" and is not retried.
class RVRVVisaDetailVC : public RVBaseVC {
public:
    explicit RVRVVisaDetailVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVRVVisaDetailVC> initWithProductService(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    std::weak_ptr<kit::WebView> webView;
    std::shared_ptr<RVProductDetailService> pdService;

    void viewDidLoad() override;
    void loadData();
};

}  // namespace ravo
