/*
 * Shows one web page under a fixed title and reports the screen's appearing and disappearing to
 * analytics. The address and the web view must be set before viewDidLoad, which reads them once;
 * setting the address later loads nothing.
 */
#include "booking/RVVisDetailVC.h"

#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/ScrollView.h"
#include "kit/WebView.h"
#include "parts/WebPageNib.h"
#include "parts/WebSession.h"
#include "sdk/Analytics.h"
#include "sys/Log.h"

namespace ravo {

void RVVisDetailVC::registerNib() {
    registerWebPageNib<RVVisDetailVC>("RVVisDetailVC");
}

void RVVisDetailVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("签证须知");
    navigationItem()->setRightBarButtonItem(nullptr);
    // The handler holds the screen weakly, so the stored block does not keep its own screen alive.
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->ClickBackButton();
    });
    auto web = webView.lock();
    if (!web) return;
    // The delegate is set before the request starts, so the first load also passes through
    // shouldStartLoadWithRequest.
    web->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedOf(this)));
    web->scrollView()->setBounces(false);
    web->scrollView()->setShowsHorizontalScrollIndicator(false);
    web->loadRequest(net::URL::fromString(infoStr));
}

void RVVisDetailVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    // The title serves as the page name here and in viewDidDisappear, so it must not change in
    // between or the begin and end entries no longer match.
    sdk::Analytics::beginLogPageView(title());
}

void RVVisDetailVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    sdk::Analytics::endLogPageView(title());
}

void RVVisDetailVC::ClickBackButton() {
    auto web = webView.lock();
    if (web && web->canGoBack()) {
        web->goBack();
    } else if (auto navigation = navigationController()) {
        navigation->popViewController(true);
    }
}

bool RVVisDetailVC::shouldStartLoadWithRequest(kit::WebView&, const net::Request& request,
                                               kit::WebViewNavigationType) {
    sys::Log::system(maskedAddress(request.url.absoluteString()));
    return true;
}

}  // namespace ravo
