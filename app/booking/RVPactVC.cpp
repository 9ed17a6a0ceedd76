/*
 * Shows one web page with a loading display and a back control. The static entry creates the page
 * and pushes it; once the view has loaded, the page becomes the web view's delegate and starts the
 * request, and the delegate calls then show and hide the loading display.
 */
#include "booking/RVPactVC.h"

#include "kit/NavigationController.h"
#include "kit/ScrollView.h"
#include "kit/WebView.h"
#include "parts/ViewControllerHUD.h"
#include "parts/WebPageNib.h"
#include "sdk/Analytics.h"

namespace ravo {

// Inside the parentheses each name means the parameter, so the members are moved from the
// arguments, not from themselves.
RVPactVC::RVPactVC(BackBlock backBlock, std::string infostr)
    : infostr(std::move(infostr)), backBlock(std::move(backBlock)) {}

void RVPactVC::showWithController(const std::shared_ptr<kit::ViewController>& controller, BackBlock backBlock,
                                  const std::string& infoStr) {
    auto navigation = controller ? controller->navigationController() : nullptr;
    if (!navigation) return;
    navigation->pushViewController(std::make_shared<RVPactVC>(std::move(backBlock), infoStr), true);
}

void RVPactVC::registerNib() {
    registerWebPageNib<RVPactVC>("RVPactVC");
}

void RVPactVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("旅游合同");
    // The handler holds the page weakly, so a stored handler does not keep a popped page alive.
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->bsBackBarClicked();
    });
    auto web = webView.lock();
    if (!web) return;
    web->scrollView()->setBounces(false);
    web->scrollView()->setShowsVerticalScrollIndicator(false);
    web->setScalesPageToFit(true);
    // Set before the request starts, so that its first callback is not missed.
    web->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedOf(this)));
    web->loadRequest(net::URL::fromString(infostr));
}

void RVPactVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    sdk::Analytics::beginLogPageView(title());
}

void RVPactVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    sdk::Analytics::endLogPageView(title());
}

void RVPactVC::bsBackBarClicked() {
    // Runs before the pop, while this page is still on the stack; an empty block is skipped.
    if (backBlock) backBlock();
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void RVPactVC::webViewDidStartLoad(kit::WebView&) {
    showLoadingWithMessage(*this);
}

void RVPactVC::webViewDidFinishLoad(kit::WebView&) {
    hideLoading(*this);
}

void RVPactVC::didFailLoadWithError(kit::WebView&, const net::Error&) {
    hideLoading(*this);
}

}  // namespace ravo
