// The web pay host: where it differs from the product host, its back rules, and how it routes a
// finished payment by pay state.
#include <nlohmann/json.hpp>

#include "PaymentTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "detail/DetailScreen.h"
#include "kit/AlertView.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/WebView.h"
#include "net/CookieStore.h"
#include "orders/RVOrderListVC.h"
#include "orders/RVOrderSubListVC.h"
#include "payment/PayViewController.h"
#include "payment/RVPayVC.h"
#include "support/UiDriver.h"
#include "support/http/PageServer.h"
#include "sys/NotificationCenter.h"

namespace ravo::test {

namespace {

using Type = kit::WebViewNavigationType;

// The helpers keep the host on the fixture's navigation stack, so a test judges a decision by two
// things: whether the load is allowed, and which screen is on top afterwards.
class PayHostTest : public PaymentTest {
protected:
    // The breadcrumb and title are set before the push, because the host may read them as soon as
    // it appears. The page is then waited for, so callers get a host whose first load has ended.
    std::shared_ptr<RVPayVC> openPayHost(const std::string& address, const std::string& breadcrumb = "订单详情") {
        auto service = std::make_shared<RVProductDetailService>();
        service->infoStr = address;
        auto host = std::make_shared<RVPayVC>(service);
        host->GAStr = breadcrumb;
        host->setTitle("订单支付");
        navigation->pushViewController(host, false);
        settle();
        EXPECT_TRUE(ui::awaitWebPages());
        settle();
        return host;
    }

    void waitFor(const std::shared_ptr<RVPayVC>& host) {
        settle();
        EXPECT_TRUE(ui::awaitWebPages());
        settle();
    }

    // Puts the question to the host directly, without the web view loading anything. True lets the
    // page load; false means the host keeps the web view from it, often because it acts on the
    // address itself. The address must parse, since the result is dereferenced unchecked.
    bool decide(const std::shared_ptr<RVPayVC>& host, const std::string& address, Type type = Type::LinkClicked) {
        return host->shouldStartLoadWithRequest(*host->webView, net::Request(*net::URL::fromString(address)), type);
    }

    // An order list and a sub-order list below the host, as the order screens leave them.
    std::pair<std::shared_ptr<RVOrderListVC>, std::shared_ptr<RVOrderSubListVC>> orderScreens() {
        // Both screens get the same service object, so a change of orderState through one is seen
        // by the other. The stack ends as root, list, sub-order list, and a host opened later lies
        // above them.
        auto service = std::make_shared<RVMyHomeService>();
        service->orderState = 1;
        auto list = std::make_shared<RVOrderListVC>(service);
        navigation->pushViewController(list, false);
        auto subList = std::make_shared<RVOrderSubListVC>(service);
        navigation->pushViewController(subList, false);
        settle();
        return {list, subList};
    }
};

TEST_F(PayHostTest, SetsThePayStateAndDiffersFromTheProductHostWhereItSays) {
    // Set before opening, so the check two lines on shows that opening the host leaves the pay
    // state alone.
    RVClient::shareInstance()->payState = 3;
    auto host = openPayHost(webAddress("/test/links.html"));
    EXPECT_EQ(RVClient::shareInstance()->payState, 3u);
    EXPECT_FALSE(host->navigationItem()->rightBarButtonItem());
    // The back control every screen has: the arrow and "返回".
    auto backControl = host->navigationItem()->leftBarButtonItem()->customView();
    auto backButton = std::dynamic_pointer_cast<kit::Button>(backControl->subviews().at(0));
    ASSERT_TRUE(backButton);
    EXPECT_EQ(backButton->titleForState(kit::ControlState::Normal), "返回");

    // Shared pages load as they are, before any later rule.
    EXPECT_TRUE(decide(host, webAddress("/trip/wap/10001.html?tpye=share&para=end")));
    EXPECT_TRUE(decide(host, webAddress("/trip/wap/10001.html?tpye=share")));
    // A product opens without a breadcrumb.
    EXPECT_FALSE(decide(host, webAddress("/AppDetail/456/4")));
    // The push has to finish before the top screen is read; afterwards the pop brings the host
    // back for the next decision.
    finishTransitions();
    auto detail = std::dynamic_pointer_cast<DetailScreen>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->GAStr, "");
    navigation->popToViewController(host, false);
    // The pending list carries the host's breadcrumb.
    EXPECT_FALSE(decide(host, webAddress("/new_mobile_four?type=yi")));
    // The new list's breadcrumb is the host's own, "订单详情", joined by an underscore to the name of
    // the list, "待付款".
    finishTransitions();
    auto pending = std::dynamic_pointer_cast<RVOrderListVC>(top());
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->GAStr, "订单详情_待付款");
    navigation->popToViewController(host, false);
    // Signing in keeps the page.
    const auto shown = host->webView->request()->url.absoluteString();
    // The address shown is noted first: the sign-in link carries a page to go to on success, yet
    // the host must still show the old page once the gate is passed.
    EXPECT_FALSE(decide(host, webAddress("/AppLogin?loginSucceedUrl=") + webAddress("/yinshi.htm")));
    finishTransitions();
    signInOnGate();
    waitFor(host);
    EXPECT_EQ(host->webView->request()->url.absoluteString(), shown);
    // The bank page is named in either case.
    host->webView->loadRequest(net::URL::fromString(webAddress("/ccbpaybank/1-2")));
    waitFor(host);
    EXPECT_EQ(host->navigationItem()->title(), "建行手机支付");
}

TEST_F(PayHostTest, TheBridgesSessionRulesHoldHereToo) {
    auto host = openPayHost(webAddress("/test/links.html"));
    // A page on a foreign server may load, but no cookie may be stored for its address.
    PageServer foreign;
    foreign.page("/page", "<title>外站</title>");
    EXPECT_TRUE(decide(host, foreign.address("/page")));
    EXPECT_TRUE(net::CookieStore::shared()->cookiesForURL(*net::URL::fromString(foreign.address("/page"))).empty());
    // Cleared so that the count below covers this one visit. The load is refused, yet the path is
    // requested exactly once: the host replaces the refused load with its own request and does not
    // loop on it.
    server().clearRequests();
    EXPECT_FALSE(decide(host, webAddress("/trip/wap/10030.html")));
    waitFor(host);
    EXPECT_EQ(server().requestsTo("/trip/wap/10030.html").size(), 1u);
}

TEST_F(PayHostTest, BackAsksOnBookingStepsAndOtherwiseGoesBackInThePagesFirst) {
    // Each path is a booking step with its own question; the last two share the wording for an
    // unpaid order.
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"/trip/wap/proc_two/10001?orderId=1", "订单信息尚未完善，是否确认退出？"},
        {"/trip/wap/proc_three/10001?orderId=1", "订单尚未支付,是否确认退出?"},
        {"/touch_three/1/10086", "订单尚未支付,是否确认退出?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto host = openPayHost(webAddress(c.path));
        // Set after the host has opened, so the final check of the loop shows that leaving through
        // the question does not touch it.
        RVClient::shareInstance()->payState = 2;
        ASSERT_TRUE(ui::tap(host->navigationItem()->leftBarButtonItem()->customView()));
        auto alerts = ui::alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "提示框");
        EXPECT_EQ(alerts[0]->message(), c.message);
        // Cancelling must keep the host on top. The second round calls the back action directly
        // and confirms, which leads to the root. It takes the first alert, so the cancelled one
        // must be gone by then.
        ui::tapAlertButton(alerts[0], "取消");
        EXPECT_EQ(top(), host);
        host->ClickNavBackButton();
        ui::tapAlertButton(ui::alerts()[0], "确定");
        finishTransitions();
        EXPECT_EQ(top(), root);
        EXPECT_EQ(RVClient::shareInstance()->payState, 2u);
    }
    // This booking step asks nothing: one back press leaves at once.
    auto host = openPayHost(webAddress("/touch_one/2015-07-01/2/0/1/1/10001/0.html"));
    host->ClickNavBackButton();
    finishTransitions();
    EXPECT_EQ(top(), root);

    // With two pages loaded, the first back press returns to the earlier page and keeps the host;
    // only the second, with no page left behind, pops it.
    host = openPayHost(webAddress("/test/links.html"));
    host->webView->loadRequest(net::URL::fromString(webAddress("/trip/wap/10004.html?para=end")));
    waitFor(host);
    host->ClickNavBackButton();
    waitFor(host);
    EXPECT_EQ(top(), host);
    host->ClickNavBackButton();
    finishTransitions();
    EXPECT_EQ(top(), root);
}

TEST_F(PayHostTest, AFinishedPaymentIsRoutedByPayState) {
    int excreteNotices = 0;
    // The notice is counted over all cases, so each case compares with the count taken just before
    // its own payment ends.
    auto token = sys::NotificationCenter::defaultCenter().addObserver(
        this, "PayExcreteSuccess", [&](const sys::Notification&) { ++excreteNotices; });
    const struct {
        const char* name;
        std::uint64_t payState;
        bool last;
        const char* top;
    } cases[] = {
        {"last sub-order", 3, true, "list"},
        {"sub-order", 3, false, "sub list"},
        {"whole order", 2, false, "list"},
        {"product road", 0, false, "new list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the bare root, or the lists of the case before would still be on
        // the stack and could be found instead.
        navigation->popToRootViewController(false);
        settle();
        auto [list, subList] = orderScreens();
        // Three loaded orders and page 2 make the list look scrolled, so that a refresh has a
        // state to reset.
        list->service->orderList = std::vector<RVOrderList>(3);
        list->setCurrentIndex(2);
        RVClient::shareInstance()->payState = c.payState;
        RVClient::shareInstance()->isLastOrder = c.last;
        auto host = openPayHost(webAddress("/test/links.html"));
        // Set again once the host is open, so the routing below surely sees the case's value.
        RVClient::shareInstance()->payState = c.payState;
        const int before = excreteNotices;
        // Requests made while the screens opened are dropped; what is counted later comes from the
        // finished payment alone.
        server().clearRequests();
        // Type::Other stands for a load no tap started, as when the bank's page redirects. The
        // marker address itself is never loaded.
        EXPECT_FALSE(decide(host, webAddress("/frontNotify_CCB_Mobile?orderid=1"), Type::Other));
        finishTransitions();
        // Made a string so that the comparisons below go by content and not by pointer.
        const std::string expected = c.top;
        if (expected == "list") {
            EXPECT_EQ(top(), list);
            EXPECT_EQ(list->service->orderState, 2u);
            // The flag is required only for the last sub-order. For a whole order, pay state 2,
            // the second half makes the check pass whatever the flag holds.
            EXPECT_TRUE(list->IsOrderState || c.payState == 2);
            // Page 1 again: the page the list was on, asked again, would be listed twice.
            EXPECT_EQ(list->currentIndex, 1u);
            settleRequests();
            const auto asked = requestsTo("/Api/MobileOrder450/GetV5OrderListByUserID");
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0]["StartIndex"], 1);
        } else if (expected == "sub list") {
            EXPECT_EQ(top(), subList);
            EXPECT_EQ(excreteNotices - before, 1);
        } else {
            // An order list already lies in the stack, but the product road must open another one,
            // also set to state 2.
            auto fresh = std::dynamic_pointer_cast<RVOrderListVC>(top());
            ASSERT_TRUE(fresh);
            EXPECT_NE(fresh, list);
            EXPECT_EQ(fresh->service->orderState, 2u);
        }
    }
}

TEST_F(PayHostTest, TheGiftCardPaysASubOrderByItsMarkerId) {
    RVClient::shareInstance()->payState = 3;
    auto host = openPayHost(webAddress("/test/links.html"));
    // The marker id holds the main order between its underscores: "S_700007_70000702" gives order
    // 700007, while the whole marker goes on as the sub-order id.
    host->dataDic = WebPageHost::Pairs{{"orderid", "S_700007_70000702"}, {"ordercode", "RV-2"}, {"prepayment", "10"}};
    host->ClickIndex(3);
    finishTransitions();
    auto giftCard = std::dynamic_pointer_cast<PayViewController>(top());
    ASSERT_TRUE(giftCard);
    EXPECT_EQ(giftCard->orderID, "700007");
    EXPECT_EQ(giftCard->orderSonID, "S_700007_70000702");
    EXPECT_FALSE(giftCard->payDriect);
}

// A host that still listened after leaving the stack would route the posted notice and move the
// root off the top.
TEST_F(PayHostTest, ItsObservationEndsWithIt) {
    RVClient::shareInstance()->payState = 2;
    auto host = openPayHost(webAddress("/test/links.html"));
    navigation->popToRootViewController(false);
    settle();
    // The local pointer would keep the host alive after the pop, so it is dropped, and requests
    // under way are settled in case their callbacks hold it too.
    host.reset();
    settleRequests();
    sys::NotificationCenter::defaultCenter().post(RVClient::getNontStateString(2));
    finishTransitions();
    EXPECT_EQ(top(), root);
}

}  // namespace

}  // namespace ravo::test
