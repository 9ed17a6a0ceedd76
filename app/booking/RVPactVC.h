#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/WebViewDelegate.h"
#include "parts/RVBaseVC.h"

namespace kit {
class WebView;
}

namespace ravo {

// The travel contract of a booking, a page of the agency's site in a web view of its own, pushed
// over the booking page that asked for it. Its back control runs the back block and leaves the
// page at once (the page's own history is not used; the pay state is left alone).
class RVPactVC : public RVBaseVC, public kit::WebViewDelegate {
public:
    using BackBlock = std::function<void()>;

    RVPactVC(BackBlock backBlock, std::string infostr);

    // Creates the page and pushes it, animated, on `controller`'s stack.
    static void showWithController(const std::shared_ptr<kit::ViewController>& controller, BackBlock backBlock,
                                   const std::string& infoStr);
    // The layout resource "RVPactVC": a web view filling the page.
    static void registerNib();

    std::string infostr;
    std::weak_ptr<kit::WebView> webView;
    BackBlock backBlock;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void bsBackBarClicked() override;

    void webViewDidStartLoad(kit::WebView& view) override;
    void webViewDidFinishLoad(kit::WebView& view) override;
    void didFailLoadWithError(kit::WebView& view, const net::Error& error) override;
};

}  // namespace ravo
