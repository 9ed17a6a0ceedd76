/*
 * Shows one page of the mobile web host in a web view that fills the screen. The nib builder hands
 * the web view to the controller, viewDidLoad becomes its delegate and starts the request, and the
 * delegate calls then show and hide the loading overlay.
 */
#include "account/RVYinShiWebVC.h"

#include "account/PageViews.h"
#include "foundation/Settings.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/WebView.h"
#include "net/URL.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVYinShiWebVC";

kit::Nib::Objects buildScreen(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect screen = kit::Screen::bounds();
    auto root = std::make_shared<kit::View>(screen);
    auto web = std::make_shared<kit::WebView>(kit::Rect(0, 0, screen.width(), screen.height()));
    // The frame is computed once from the screen's size, so the mask is needed for the web view to
    // follow later size changes of its parent.
    web->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    root->addSubview(web);
    if (auto terms = std::dynamic_pointer_cast<RVYinShiWebVC>(owner)) terms->myWebView = web;
    return {root};
}

}  // namespace

void RVYinShiWebVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildScreen);
}

void RVYinShiWebVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("使用条款和隐私政策");
    auto web = myWebView.lock();
    if (!web) return;
    // The delegate is set before the request starts, so the start callback that shows the overlay
    // is not missed.
    web->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedOf(this)));
    web->setScalesPageToFit(true);
    web->loadRequest(net::URL::fromString("http://" + Settings::current().mobileWebHost + "/yinshi.htm"));
}

void RVYinShiWebVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    logPageStart(*this);
}

void RVYinShiWebVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    logPageEnd(*this);
}

void RVYinShiWebVC::webViewDidStartLoad(kit::WebView&) {
    showLoadingWithMessage(*this);
}

void RVYinShiWebVC::webViewDidFinishLoad(kit::WebView&) {
    hideLoading(*this);
}

void RVYinShiWebVC::didFailLoadWithError(kit::WebView&, const net::Error&) {
    // A failed load does not reach webViewDidFinishLoad, so the overlay has to be hidden here too.
    hideLoading(*this);
}

}  // namespace ravo
