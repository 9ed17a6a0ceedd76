#pragma once

#include <memory>
#include <string>

#include "kit/AlertViewDelegate.h"
#include "kit/WebViewDelegate.h"
#include "parts/RVBaseVC.h"

namespace kit {
class ActivityIndicatorView;
class WebView;
}  // namespace kit

namespace ravo {

// The credit-card quick-pay page of the payment web host: loads `infoStr` with the app version and
// the device id, shows an activity indicator while pages load, notes the page's success marker
// (a path of the payment web host holding "quickPaySuccess", refused with an alert that leads on
// to all orders) and steps back on its close marker ("WinClose"). Leaving by Back after a success
// posts the pay-success notification of the pay state held then, once.
class RVWebViewPayVC : public RVBaseVC, public kit::WebViewDelegate, public kit::AlertViewDelegate {
public:
    RVWebViewPayVC() = default;

    // The layout resource "RVWebViewPayVC": a web view filling the screen.
    static void registerNib();

    std::string infoStr;
    void setInfoStr(const std::string& address) { infoStr = address; }
    std::weak_ptr<kit::WebView> webView;
    std::shared_ptr<kit::ActivityIndicatorView> activityView;
    bool isSuccess = false;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void bsBackBarClicked() override;

    bool shouldStartLoadWithRequest(kit::WebView& view, const net::Request& request,
                                    kit::WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(kit::WebView& view) override;
    void webViewDidFinishLoad(kit::WebView& view) override;
    void didFailLoadWithError(kit::WebView& view, const net::Error& error) override;
    // The success alert's "我知道了": on to all orders.
    void clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;
};

}  // namespace ravo
