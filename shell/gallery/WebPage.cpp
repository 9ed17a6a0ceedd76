/*
 * Loads one address in a web view that fills the page, and turns the view's delegate calls into a
 * bar title or a toast. The constructor keeps the address; viewDidLoad builds the view and starts
 * the load last, when the delegate and the back item are in place.
 */
#include "shell/gallery/WebPage.h"

#include "kit/BarButtonItem.h"
#include "kit/NavigationItem.h"
#include "kit/Toast.h"
#include "kit/WebView.h"
#include "net/Error.h"

namespace ravo::shell {

WebPage::WebPage(std::string address) : address_(std::move(address)) {
    setTitle("网页");
    setEdgesForExtendedLayout(kit::RectEdge::None);
}

void WebPage::viewDidLoad() {
    view()->setBackgroundColor(gfx::Color::whiteColor());
    web_ = std::make_shared<kit::WebView>(view()->bounds());
    web_->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    // Held weakly: the page owns web_, so a strong reference back would keep both alive.
    web_->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedOf(this)));
    view()->addSubview(web_);
    navigationItem()->setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(
        "后退", kit::BarButtonItemStyle::Plain, [weakWeb = std::weak_ptr<kit::WebView>(web_)] {
            auto web = weakWeb.lock();
            if (web && web->canGoBack()) web->goBack();
        }));
    web_->loadRequest(net::URL::fromString(address_));
}

void WebPage::webViewDidFinishLoad(kit::WebView& webView) {
    // A web page without a title leaves the bar's text as it was.
    if (!webView.title().empty()) navigationItem()->setTitle(webView.title());
}

void WebPage::didFailLoadWithError(kit::WebView&, const net::Error& error) {
    // A load replaced by a newer one is no failure for the person.
    if (error.code != net::ErrorCode::Cancelled) kit::Toast::show("页面打不开：" + error.description, view());
}

}  // namespace ravo::shell
