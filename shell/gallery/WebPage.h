#pragma once

#include <memory>
#include <string>

#include "kit/ViewController.h"
#include "kit/WebViewDelegate.h"

namespace kit {
class WebView;
}

namespace ravo::shell {

// The fixture servers' web pages in a web view: drawn as their text with tappable links and
// buttons. The bar shows the page's title once it has loaded, and a "后退" item goes back
// through the pages visited.
class WebPage : public kit::ViewController, public kit::WebViewDelegate {
public:
    explicit WebPage(std::string address);

    void viewDidLoad() override;
    void webViewDidFinishLoad(kit::WebView& webView) override;
    void didFailLoadWithError(kit::WebView& webView, const net::Error& error) override;

private:
    std::string address_;
    std::shared_ptr<kit::WebView> web_;
};

}  // namespace ravo::shell
