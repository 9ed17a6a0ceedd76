/*
 * Runs the web pages of a booking on top of WebPageHost. Loading the view resets the shared pay
 * state, builds the bar buttons and posts addLayer, which creates the web view and opens the
 * address made from the service's infoStr. Going back depends on the text in paramsString: a page
 * leaves at once, asks first through a tagged alert that answerAlert resolves, or falls through to
 * goBackOrLeave. Payment and sign-in continue in later callbacks that hold the page weakly, so a
 * page already gone is not revived.
 */
#include "booking/RVProdcutWebVC.h"

#include "account/RVLoginVC.h"
#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "foundation/EventHooks.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/ScrollView.h"
#include "kit/WebView.h"
#include "net/URLCache.h"
#include "orders/RVOrderListVC.h"
#include "parts/WebSession.h"
#include "sdk/Analytics.h"
#include "sys/RunLoop.h"
#include "sys/Text.h"

namespace ravo {

namespace {

// Analytics know every product and booking page by one name.
constexpr const char* kPageName = "产品详情";

bool isWebAddress(const std::string& address) {
    const auto url = net::URL::fromString(address);
    if (!url || url->host().empty()) return false;
    const std::string scheme = sys::lowercase(url->scheme());
    return scheme == "http" || scheme == "https";
}

}  // namespace

RVProdcutWebVC::RVProdcutWebVC(std::shared_ptr<RVProductDetailService> service)
    : WebPageHost(std::move(service)) {}

void RVProdcutWebVC::viewDidLoad() {
    WebPageHost::viewDidLoad();
    // Posted, not called, so the web view is created only after viewDidLoad has returned; code
    // that runs before that turn cannot count on `webView`.
    sys::RunLoop::main().post([weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->addLayer();
    });
    // The pay state lives in the shared client, so a value left by an earlier page would otherwise
    // carry over into this one.
    RVClient::shareInstance()->payState = 0;
    observePaySuccess();
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->bsBackBarClicked();
    });
    // Read once while the view loads; changing the flag afterwards does not add or remove the
    // button.
    if (!isHidenButton) {
        const kit::Rect frame(0, 0, 40, 44);
        auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
        button->setImage(gfx::Image::named("ravo_backHome_image"), kit::ControlState::Normal);
        button->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->ClickBackHome();
        });
        auto holder = std::make_shared<kit::View>(frame);
        holder->addSubview(button);
        navigationItem()->setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(holder));
    }
    sendViewNameWithName(GAStr);
}

void RVProdcutWebVC::addLayer() {
    net::URLCache::shared()->removeAllCachedResponses();
    const std::string address = RVProductDetailService::getWebParamsString(pdservice->infoStr.value_or(""));
    const kit::Rect bounds = view()->bounds();
    webView = std::make_shared<kit::WebView>(kit::Rect(0, 0, bounds.width(), bounds.height()));
    view()->addSubview(webView);
    webView->scrollView()->setBounces(false);
    webView->scrollView()->setShowsVerticalScrollIndicator(false);
    webView->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedOf(this)));
    webView->loadRequest(net::URL::fromString(address));
    // Records the start address as the current one, as the sign-in path does for the page it
    // opens.
    urlStr = address;
}

void RVProdcutWebVC::viewWillAppear(bool animated) {
    WebPageHost::viewWillAppear(animated);
    // Runs at each appearance, also on return from a screen pushed above, and so follows the
    // infoStr of that moment.
    setCookie(RVProductDetailService::getWebParamsString(pdservice->infoStr.value_or("")));
}

void RVProdcutWebVC::viewDidAppear(bool animated) {
    WebPageHost::viewDidAppear(animated);
    // Begin and end use the same constant and not the title, so the two calls still pair up if the
    // title changes in between.
    sdk::Analytics::beginLogPageView(kPageName);
}

void RVProdcutWebVC::viewDidDisappear(bool animated) {
    WebPageHost::viewDidDisappear(animated);
    sdk::Analytics::endLogPageView(kPageName);
}

void RVProdcutWebVC::ClickBackHome() {
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

void RVProdcutWebVC::bsBackBarClicked() {
    const std::string& page = paramsString;
    auto navigation = navigationController();
    // Tested first, so an address that also names a booking step still leaves without a question.
    if (sys::contains(page, "familymart")) {
        if (navigation) navigation->popViewController(true);
        return;
    }
    if (sys::contains(page, "/touch_one") || sys::contains(page, "/touch_two") ||
        sys::contains(page, "/touch_three")) {
        // At the first step there is no order to show yet, so a confirmed exit just pops the page;
        // the later steps lead to the pending orders instead.
        const bool unplaced = sys::contains(page, "touch_one");
        // A paid order is not asked about as unpaid.
        if (sys::contains(page, "/touch_three") && orderReadPaid()) {
            if (navigation) navigation->popViewController(true);
            return;
        }
        // When an address names several steps the earliest wins: touch_one, then touch_two, then
        // the unpaid text.
        const char* message = unplaced                            ? "订单尚未创建成功,是否确认退出?"
                              : sys::contains(page, "touch_two") ? "订单信息尚未完善,是否确认退出?"
                                                                   : "订单尚未支付,是否确认退出?";
        // The tag carries the decision to answerAlert, which sees only the alert and the button
        // index.
        askBeforeLeaving(message, unplaced ? kLeaveTag : kLeaveToPendingOrdersTag);
        return;
    }
    goBackOrLeave();
}

void RVProdcutWebVC::answerAlert(kit::AlertView& alertView, int buttonIndex) {
    // Index 1 is the confirming button; with another index the page stays as it is.
    if (buttonIndex != 1) return;
    if (alertView.tag() == kLeaveToPendingOrdersTag) {
        openPendingOrders();
    } else if (alertView.tag() == kLeaveTag) {
        if (auto navigation = navigationController()) navigation->popViewController(true);
    }
}

void RVProdcutWebVC::paySuccess() {
    sys::RunLoop::main().post([weak = kit::weakOf(this)] {
        // By this turn the page may be freed or off its stack; either way no list is pushed.
        auto self = weak.lock();
        auto navigation = self ? self->navigationController() : nullptr;
        if (navigation) navigation->pushViewController(RVOrderListVC::afterPayment(2), true);
    });
}

void RVProdcutWebVC::signInHandOff(const std::string& address) {
    // The address is captured by copy, because the reference parameter may no longer be valid when
    // the sign-in ends.
    RVLoginVC::showWithController(
        kit::sharedOf(this),
        [weak = kit::weakOf(this), address] {
            auto self = weak.lock();
            constexpr std::string_view kMarker = "?loginSucceedUrl=";
            const auto at = address.find(kMarker);
            if (!self || at == std::string::npos) return;
            const std::string next = address.substr(at + kMarker.size());
            // Only a web page may follow a sign-in, and another site's without the user's parameters.
            if (!isWebAddress(next)) return;
            if (isAgencyAddress(next)) {
                self->loadWithParameters(next);
            } else if (self->webView) {
                self->urlStr = next;
                self->webView->loadRequest(net::URL::fromString(next));
            }
        },
        nullptr);
}

}  // namespace ravo
