/*
 * Shows the card payment page and watches each request for two markers in its address. The success
 * marker counts only on the configured payment host; it sets isSuccess and raises an alert whose
 * button opens the order list. If the user leaves by Back instead, isSuccess decides whether the
 * notification for the current pay state is posted. infoStr has to be set before the view loads,
 * since the request is built there.
 */
#include "payment/RVWebViewPayVC.h"

#include "api/RVClient.h"
#include "api/RVNetWorkUils.h"
#include "foundation/Conversion.h"
#include "foundation/Settings.h"
#include "kit/ActivityIndicatorView.h"
#include "kit/AlertView.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Screen.h"
#include "kit/WebView.h"
#include "orders/RVOrderListVC.h"
#include "parts/WebPageNib.h"
#include "parts/WebSession.h"
#include "sdk/Analytics.h"
#include "sys/Bundle.h"
#include "sys/NotificationCenter.h"
#include "sys/Text.h"

namespace ravo {

void RVWebViewPayVC::registerNib() {
    registerWebPageNib<RVWebViewPayVC>("RVWebViewPayVC");
}

void RVWebViewPayVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("信用卡支付");
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->bsBackBarClicked();
    });
    // The parameters are joined with "&", so infoStr must already carry a query, as the
    // "?source=iphone&channel=0" written by SalePaySheet does.
    const std::string address = infoStr + "&version=" + sys::Bundle::shortVersionString() +
                                "&phoneid=" + formatted(RVNetWorkUils::getDevicephoneId());
    if (auto web = webView.lock()) {
        web->setScalesPageToFit(true);
        web->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedOf(this)));
        web->loadRequest(net::URL::fromString(address));
    }
    const kit::Rect screen = kit::Screen::bounds();
    activityView = std::make_shared<kit::ActivityIndicatorView>(kit::ActivityIndicatorViewStyle::Gray);
    // Half the 20-point side is taken off the centre: on a 320-point wide screen x is 160 - 10 =
    // 150.
    activityView->setFrame(kit::Rect(screen.width() / 2 - 10, screen.height() / 2 - 10, 20, 20));
    activityView->setHidesWhenStopped(true);
    view()->addSubview(activityView);
}

void RVWebViewPayVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    sdk::Analytics::beginLogPageView(title());
}

void RVWebViewPayVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    sdk::Analytics::endLogPageView(title());
}

void RVWebViewPayVC::bsBackBarClicked() {
    // The screen is popped before the notification goes out, so observers run after the return has
    // been requested.
    if (auto navigation = navigationController()) navigation->popViewController(true);
    if (isSuccess) {
        sys::NotificationCenter::defaultCenter().post(
            RVClient::getNontStateString(RVClient::shareInstance()->payState));
    }
}

bool RVWebViewPayVC::shouldStartLoadWithRequest(kit::WebView& view, const net::Request& request,
                                                kit::WebViewNavigationType) {
    // The success test below looks at the path and host alone, so the marker inside a query or on
    // another host does not count. The close marker is searched for in the whole address.
    const std::string& address = request.url.absoluteString();
    // Only the payment web host's own success page says the card was charged; its path may end
    // in a page suffix.
    if (sys::contains(request.url.path(), "quickPaySuccess") &&
        hostPortOf(request.url) == sys::lowercase(Settings::current().payWebHost)) {
        // Once read, the user goes on to the paid order, as after the other channels.
        if (isSuccess) return false;
        std::make_shared<kit::AlertView>("支付成功", "", std::weak_ptr<kit::AlertViewDelegate>(kit::sharedOf(this)),
                                         "我知道了", std::vector<std::string>{})
            ->show();
        // The success page is refused, so the indicator is stopped here instead of waiting for
        // that page to finish loading.
        activityView->stopAnimating();
        // From here on a repeated success request is refused without a second alert, and Back
        // posts the notification.
        isSuccess = true;
        return false;
    }
    if (sys::contains(address, "WinClose")) view.goBack();
    return true;
}

void RVWebViewPayVC::webViewDidStartLoad(kit::WebView&) {
    activityView->startAnimating();
}

void RVWebViewPayVC::webViewDidFinishLoad(kit::WebView&) {
    activityView->stopAnimating();
}

void RVWebViewPayVC::clickedButtonAtIndex(kit::AlertView&, int) {
    // The alert has a single button, so the index is not looked at. Without a navigation
    // controller nothing happens.
    if (auto navigation = navigationController()) RVOrderListVC::showAllAfterPayment(*navigation, false);
}

void RVWebViewPayVC::didFailLoadWithError(kit::WebView&, const net::Error&) {
    activityView->stopAnimating();
}

}  // namespace ravo
