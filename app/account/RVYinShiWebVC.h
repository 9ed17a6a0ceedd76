#pragma once

#include <memory>

#include "kit/WebViewDelegate.h"
#include "parts/RVBaseVC.h"

namespace kit {
class WebView;
}

namespace ravo {

// The agency's terms of use and privacy policy ("/yinshi.htm" of the mobile web host) in a web
// view, under the loading overlay while a page loads. Ready for a caller to push it.
class RVYinShiWebVC : public RVBaseVC, public kit::WebViewDelegate {
public:
    // The interface file "RVYinShiWebVC": the web view.
    static void registerNib();

    std::weak_ptr<kit::WebView> myWebView;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void webViewDidStartLoad(kit::WebView& webView) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;
    void didFailLoadWithError(kit::WebView& webView, const net::Error& error) override;
};

}  // namespace ravo
