#pragma once

#include <memory>
#include <string>

#include "kit/WebViewDelegate.h"
#include "parts/RVBaseVC.h"

namespace kit {
class WebView;
}

namespace ravo {

// A plain web page for a product's visa notes: loads `infoStr` once and lets the user browse
// inside it; its back control goes back in the page's history first. No screen opens it.
class RVVisDetailVC : public RVBaseVC, public kit::WebViewDelegate {
public:
    RVVisDetailVC() = default;

    // The layout resource "RVVisDetailVC": a web view filling the page.
    static void registerNib();

    std::string infoStr;
    std::weak_ptr<kit::WebView> webView;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void ClickBackButton();

    // Logs the address (user values masked) and allows every load.
    bool shouldStartLoadWithRequest(kit::WebView& view, const net::Request& request,
                                    kit::WebViewNavigationType navigationType) override;
};

}  // namespace ravo
