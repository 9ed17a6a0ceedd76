/*
 * Carries the web hosts through page loads, payment returns and alerts. Showing the host again or
 * returning to the app runs the same two steps, the page reload and then the WeChat order read,
 * each guarded by its own state. A finished load resets the hop count, records the address and
 * updates title and breadcrumb. Alert answers either repeat a payment step or go on to the
 * concrete host.
 */
#include "booking/WebPageHost.h"

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "booking/WebPageTitles.h"
#include "foundation/EventHooks.h"
#include "kit/AlertView.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/WebView.h"
#include "orders/RVOrderListVC.h"
#include "parts/AppReturn.h"
#include "parts/ViewControllerHUD.h"
#include "parts/WebSession.h"
#include "sys/NotificationCenter.h"
#include "sys/Text.h"

namespace ravo {

struct WebPageHost::Observation {
    sys::ObserverToken token;
};

WebPageHost::WebPageHost(std::shared_ptr<RVProductDetailService> service) : pdservice(std::move(service)) {}

// Defined here because Observation is complete only in this file, and destroying the unique_ptr
// that holds it needs the full type.
WebPageHost::~WebPageHost() = default;

void WebPageHost::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    returnObserver_ = whenAppReturnsWhileShown(*this, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) {
            self->reloadAfterPayment();
            self->readOrderAfterWeChat();
        }
    });
}

void WebPageHost::viewWillAppear(bool animated) {
    RVBaseVC::viewWillAppear(animated);
    reloadAfterPayment();
    readOrderAfterWeChat();
}

void WebPageHost::reloadAfterPayment() {
    // The flag is cleared before loading, so one payment causes one reload even if both return
    // paths fire. Without a web view it stays set for a later call.
    if (!paymentStarted_ || !webView) return;
    paymentStarted_ = false;
    // A page that answered a form post is asked for again, never posted a second time.
    const auto shown = webView->request();
    if (shown && shown->method != "GET") {
        webView->loadRequest(net::Request(shown->url));
    } else {
        webView->reload();
    }
}

void WebPageHost::setCookie(const std::string& address) {
    setWebSessionCookies(address);
}

void WebPageHost::observePaySuccess() {
    // The notification name comes from the pay state at this moment, so that state must be set
    // before the call. Calling again replaces the earlier observation.
    const std::string name = RVClient::getNontStateString(RVClient::shareInstance()->payState);
    observation_ = std::make_unique<Observation>();
    observation_->token = sys::NotificationCenter::defaultCenter().addObserver(
        this, name, [weak = kit::weakOf(this)](const sys::Notification&) {
            auto self = weak.lock();
            if (!self) return;
            // Set before paySuccess so that the host's routing already sees the order as paid.
            self->orderPaid_ = true;
            self->paySuccess();
        });
}

void WebPageHost::loadWithParameters(const std::string& address) {
    // The address is kept before the load starts because the bridge compares each navigation with
    // it, and lets this one through instead of preparing it again.
    urlStr = RVProductDetailService::getWebParamsString(address);
    if (webView) webView->loadRequest(net::URL::fromString(urlStr));
}

void WebPageHost::openPendingOrders() {
    auto list = RVOrderListVC::afterPayment(1);
    if (const auto breadcrumb = pendingOrdersBreadcrumb()) list->GAStr = *breadcrumb;
    if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void WebPageHost::askBeforeLeaving(const std::string& message, long tag) {
    auto alert = std::make_shared<kit::AlertView>("提示框", message,
                                                  std::weak_ptr<kit::AlertViewDelegate>(kit::sharedOf(this)), "取消",
                                                  std::vector<std::string>{"确定"});
    // The answer comes back through clickedButtonAtIndex, so the tag must differ from the two
    // retry tags to reach answerAlert.
    alert->setTag(tag);
    alert->show();
}

void WebPageHost::goBackOrLeave() {
    if (webView && webView->canGoBack()) {
        webView->goBack();
    } else if (auto navigation = navigationController()) {
        navigation->popViewController(true);
    }
}

void WebPageHost::webViewDidStartLoad(kit::WebView&) {
    showLoadingWithMessage(*this);
}

void WebPageHost::didFailLoadWithError(kit::WebView& view, const net::Error&) {
    hideLoading(*this);
    view.setHidden(false);
}

void WebPageHost::webViewDidFinishLoad(kit::WebView& view) {
    reissuedHops_ = 0;
    view.setHidden(false);
    paramsString = view.request() ? view.request()->url.absoluteString() : std::string();
    if (const auto title = webPageTitle(paramsString, bridgeRules().bankTitleAnyCase)) {
        navigationItem()->setTitle(title->title);
        // A step is added once: "A" with step "B" becomes "A->B", and loading that page again
        // changes and sends nothing. The match is by substring, so a step contained in an earlier
        // one is skipped too.
        if (title->step && !sys::contains(GAStr, *title->step)) {
            GAStr += "->" + *title->step;
            sendViewNameWithName(GAStr);
        }
    }
    hideLoading(*this);
    // The cookie hand-off moves on at once; one that stays was refused by the server, and the
    // user may try it again, over an empty screen rather than the server's error text.
    if (sys::contains(paramsString, "touch_cookie") && view.statusCode() >= 400) {
        view.setHidden(true);
        // The address is copied into the block because paramsString changes with each finished
        // load. The view hidden above is shown again when the retry finishes or fails.
        showLoadFailedWithBlock(*this, [weak = kit::weakOf(this), address = paramsString] {
            auto self = weak.lock();
            if (self && self->webView) self->webView->loadRequest(net::URL::fromString(address));
        });
    }
}

void WebPageHost::clickedButtonAtIndex(kit::AlertView& alertView, int index) {
    const bool confirmed = index != alertView.cancelButtonIndex();
    if (alertView.tag() == kConfigurationRetryTag) {
        // `buttonIndex` is the remembered pay-sheet row, while `index` is the alert button just
        // tapped; swapping them would pick the wrong payment channel.
        if (confirmed) commitOrders(buttonIndex);
    } else if (alertView.tag() == kWeChatRetryTag) {
        if (confirmed) ClickIndex1(2);
    } else {
        answerAlert(alertView, index);
    }
}

}  // namespace ravo
