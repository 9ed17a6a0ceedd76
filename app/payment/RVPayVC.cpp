/*
 * Runs the web pay page of an existing order: it loads the address held by the product service,
 * sets the cookie each time the screen is about to appear, and leaves by one of several routes.
 * Loading settles RVClient's shared payState, which paySuccess and openGiftCard read later to pick
 * their route. Back is decided from text found in paramsString: some steps pop at once, some ask
 * through an alert that answerAlert finishes, and the rest go to goBackOrLeave.
 */
#include "payment/RVPayVC.h"

#include "account/RVLoginVC.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "foundation/EventHooks.h"
#include "kit/AlertView.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/ScrollView.h"
#include "kit/WebView.h"
#include "net/URLCache.h"
#include "orders/RVOrderListVC.h"
#include "parts/NavigationStack.h"
#include "parts/WebPageNib.h"
#include "sdk/Analytics.h"
#include "sys/NotificationCenter.h"
#include "sys/RunLoop.h"
#include "sys/Text.h"

namespace ravo {

RVPayVC::RVPayVC(std::shared_ptr<RVProductDetailService> service) : WebPageHost(std::move(service)) {}

void RVPayVC::registerNib() {
    registerWebPageNib<RVPayVC>("RVPayVC");
}

void RVPayVC::viewDidLoad() {
    WebPageHost::viewDidLoad();
    // The shared cache is emptied before the request below, so the order page is not shown from a
    // response stored earlier.
    net::URLCache::shared()->removeAllCachedResponses();
    urlStr = RVProductDetailService::getWebParamsString(pdservice->infoStr.value_or(""));
    if (webView) {
        webView->scrollView()->setBounces(false);
        webView->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedOf(this)));
        webView->loadRequest(net::URL::fromString(urlStr));
    }
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->ClickNavBackButton();
    });
    auto client = RVClient::shareInstance();
    // State 3 is kept because paySuccess and openGiftCard branch on it. Any other value becomes 2,
    // so paySuccess sees 0 only if it is set after this point.
    if (client->payState != 3) client->payState = 2;
    observePaySuccess();
    sendViewNameWithName(GAStr);
}

void RVPayVC::viewWillAppear(bool animated) {
    WebPageHost::viewWillAppear(animated);
    setCookie(RVProductDetailService::getWebParamsString(pdservice->infoStr.value_or("")));
}

void RVPayVC::viewDidAppear(bool animated) {
    WebPageHost::viewDidAppear(animated);
    sdk::Analytics::beginLogPageView(title());
}

void RVPayVC::viewDidDisappear(bool animated) {
    WebPageHost::viewDidDisappear(animated);
    sdk::Analytics::endLogPageView(title());
}

void RVPayVC::signInHandOff(const std::string&) {
    // Both callbacks are empty: signing in triggers no navigation or reload from here.
    RVLoginVC::showWithController(kit::sharedOf(this), [] {}, [] {});
}

void RVPayVC::paySuccess() {
    auto client = RVClient::shareInstance();
    auto navigation = navigationController();
    if (!navigation) return;
    // State 3 returns one screen and posts the notification while further orders remain; after the
    // last order it leads to the list of all orders instead.
    if (client->payState == 3) {
        if (!client->isLastOrder) {
            navigation->popViewController(true);
            sys::NotificationCenter::defaultCenter().post("PayExcreteSuccess");
            return;
        }
        RVOrderListVC::showAllAfterPayment(*navigation, true);
        return;
    }
    // The state is read now, not inside the posted task, because the shared client may hold
    // another value by the time the task runs.
    const bool direct = client->payState == 0;
    sys::RunLoop::main().post([weak = kit::weakOf(this), direct] {
        auto self = weak.lock();
        auto stack = self ? self->navigationController() : nullptr;
        if (!stack) return;
        // State 0 skips the search, so a new list is pushed even when an older one is on the
        // stack.
        auto list = direct ? nullptr : lastOnStack<RVOrderListVC>(*stack);
        // Paying from the product host's road, or with no list to return to: a new list above.
        if (!list) {
            auto fresh = RVOrderListVC::afterPayment(2);
            fresh->loadData();
            stack->pushViewController(fresh, true);
            return;
        }
        list->setCurrentIndex(1);
        // The order state is set and the old rows are dropped before loadData, so the list shows
        // no orders of the previous state while the new ones load.
        list->service->orderState = 2;
        list->service->orderList = std::vector<RVOrderList>{};
        list->reloadData();
        list->loadData();
        stack->popToViewController(list, true);
    });
}

void RVPayVC::ClickNavBackButton() {
    const std::string& page = paramsString;
    auto navigation = navigationController();
    const char* message = nullptr;
    if (sys::contains(page, "/touch_one")) {
        if (navigation) navigation->popViewController(true);
        return;
    }
    if (sys::contains(page, "/touch_two") || sys::contains(page, "touch_three")) {
        message = sys::contains(page, "/touch_two") ? "订单信息尚未完善，是否确认退出？" : "订单尚未支付,是否确认退出?";
    } else if (sys::contains(page, "wap/proc_two") || sys::contains(page, "wap/proc_three")) {
        message = sys::contains(page, "wap/proc_two") ? "订单信息尚未完善，是否确认退出？" : "订单尚未支付,是否确认退出?";
    }
    // A paid order is not asked about as unpaid.
    if (message && orderReadPaid() && sys::contains(message, "尚未支付")) {
        if (navigation) navigation->popViewController(true);
        return;
    }
    if (message) {
        askBeforeLeaving(message, kLeaveTag);
        return;
    }
    goBackOrLeave();
}

void RVPayVC::answerAlert(kit::AlertView& alertView, int buttonIndex) {
    if (buttonIndex == alertView.cancelButtonIndex()) return;
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void RVPayVC::openGiftCard() {
    if (RVClient::shareInstance()->payState != 3) {
        WebPageHost::openGiftCard();
        return;
    }
    // Only state 3 gets here. With "S_812_3" the order passed on is "812" and the sub-order is the
    // whole text; a missing "orderid" makes at() throw.
    const std::string subOrder = payOrder().at("orderid");
    // The card payment names the order too: the middle part of "S_<OrderID>_<OrderSonID>".
    pushGiftCard(sys::componentsSeparatedBy(subOrder, "_")[1], subOrder, false);
}

}  // namespace ravo
