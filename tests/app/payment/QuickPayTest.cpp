// The card quick-pay page: its markers, and where a success leads.
#include <nlohmann/json.hpp>

#include "PaymentTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "kit/AlertView.h"
#include "kit/NavigationController.h"
#include "kit/WebView.h"
#include "orders/RVOrderListVC.h"
#include "payment/RVWebViewPayVC.h"
#include "support/UiDriver.h"
#include "sys/Bundle.h"
#include "sys/NotificationCenter.h"

namespace ravo::test {

namespace {

using Type = kit::WebViewNavigationType;

// Pay state 2 is set for every test, and the notices posted for that state are counted to show
// that this page sends none.
class QuickPayTest : public PaymentTest {
protected:
    // The base setup comes first because it signs in; the pay state and the observer are added to
    // that session.
    void SetUp() override {
        PaymentTest::SetUp();
        token = sys::NotificationCenter::defaultCenter().addObserver(
            this, RVClient::getNontStateString(2), [this](const sys::Notification&) { ++notices; });
        RVClient::shareInstance()->payState = 2;
    }

    std::shared_ptr<RVWebViewPayVC> open() {
        auto page = std::make_shared<RVWebViewPayVC>();
        // For the unpaid order the path becomes /QuickPayBank/700002-10086. The page adds its own
        // parameters to this query later.
        page->setInfoStr(webAddress(std::string("/QuickPayBank/") + kUnpaidOrder + "-10086?source=iphone&channel=0"));
        navigation->pushViewController(page, false);
        waitFor(page);
        return page;
    }

    void waitFor(const std::shared_ptr<RVWebViewPayVC>& page) {
        settle();
        EXPECT_TRUE(ui::awaitWebPages());
        settle();
    }

    // The page holds its web view weakly, so the locked pointer is kept for the length of the
    // call. The page must still be alive and showing.
    bool decide(const std::shared_ptr<RVWebViewPayVC>& page, const std::string& path) {
        auto web = page->webView.lock();
        return page->shouldStartLoadWithRequest(*web, net::Request(*net::URL::fromString(webAddress(path))),
                                                Type::LinkClicked);
    }

    // A member, so that the observation lasts as long as the test and not just through setup.
    sys::ObserverToken token;
    int notices = 0;
};

TEST_F(QuickPayTest, ASuccessfulCardPaymentLeadsOnToAllOrders) {
    auto page = open();
    EXPECT_EQ(page->title(), "信用卡支付");
    // The version and phone id are appended by the page, behind the source and channel it was
    // given.
    const auto shown = page->webView.lock()->request()->url.absoluteString();
    EXPECT_NE(shown.find("?source=iphone&channel=0&version=" + sys::Bundle::shortVersionString() + "&phoneid="),
              std::string::npos);
    ui::submitForm(*page->webView.lock(), 0);
    waitFor(page);
    EXPECT_TRUE(page->isSuccess);
    // The success address was caught before it loaded, so the web view still shows the card page
    // although the server already has the order as paid.
    EXPECT_EQ(page->webView.lock()->request()->url.absoluteString(), shown);
    EXPECT_EQ(orderStatus(kUnpaidOrder), "已付款");
    // The marker is met a second time here, after the form's own success, and still only one alert
    // may be showing.
    EXPECT_FALSE(decide(page, "/QuickPayBank/quickPaySuccess?orderid=1"));
    const auto alerts = ui::alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "支付成功");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "我知道了");
    // Read, it leads on to all orders, where the order shows paid; no second try on the card page.
    ui::tapAlertButton(alerts[0], "我知道了");
    finishTransitions();
    auto list = std::dynamic_pointer_cast<RVOrderListVC>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->service->orderState, 2u);
    // A success is led on by the alert's button and not by the pay-state notice, which would route
    // it a second time.
    EXPECT_EQ(notices, 0);
}

TEST_F(QuickPayTest, ASuccessPageWithAPageSuffixCountsToo) {
    // The marker counts with the page suffix, both below /QuickPayBank and directly at the root.
    for (const char* path : {"/QuickPayBank/quickPaySuccess.aspx?orderid=1", "/quickPaySuccess.aspx"}) {
        SCOPED_TRACE(path);
        auto page = open();
        EXPECT_FALSE(decide(page, path));
        EXPECT_TRUE(page->isSuccess);
        ASSERT_EQ(ui::alerts().size(), 1u);
        EXPECT_EQ(ui::alerts()[0]->title(), "支付成功");
        ui::tapAlertButton(ui::alerts()[0], "我知道了");
        finishTransitions();
        // The order list opened by the success is removed, so the second path starts from the root
        // as the first did.
        navigation->popToRootViewController(false);
    }
}

TEST_F(QuickPayTest, LeavingWithoutSuccessPostsNothingAndTheCloseMarkerStepsBack) {
    auto page = open();
    // Only the payment web host's success path is a success: not the word in a query or on
    // another host.
    auto other = webAddress("/QuickPayBank/quickPaySuccess");
    other.replace(other.find("127.0.0.1"), 9, "localhost");
    for (const std::string& address : {webAddress("/QuickPayBank/x?quickPaySuccess"), other}) {
        SCOPED_TRACE(address);
        // The answer is left unchecked: what matters is that neither address sets the success flag
        // or raises an alert.
        page->shouldStartLoadWithRequest(*page->webView.lock(), net::Request(*net::URL::fromString(address)),
                                         Type::LinkClicked);
        EXPECT_FALSE(page->isSuccess);
        EXPECT_TRUE(ui::alerts().empty());
    }
    // Without a page behind, the close marker just loads.
    EXPECT_TRUE(decide(page, "/QuickPayBank/WinClose"));
    // Loading the marker page gives the web view a page behind it. The next decision still returns
    // true, but the page also steps back, so the view ends on the card page of order 700002.
    page->webView.lock()->loadRequest(net::URL::fromString(webAddress("/QuickPayBank/WinClose")));
    waitFor(page);
    EXPECT_TRUE(decide(page, "/QuickPayBank/WinClose"));
    waitFor(page);
    EXPECT_NE(page->webView.lock()->request()->url.absoluteString().find(std::string("/QuickPayBank/") + kUnpaidOrder),
              std::string::npos);
    // With no success recorded, the back control returns to the root and posts no notice.
    page->bsBackBarClicked();
    finishTransitions();
    EXPECT_EQ(top(), root);
    EXPECT_EQ(notices, 0);
}

}  // namespace

}  // namespace ravo::test
