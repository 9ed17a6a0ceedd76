// Completing the travellers and paying from the order detail: the road an order takes, the
// addresses, the pay state and the special-sale sheet.
#include <string>
#include <vector>

#include "OrdersTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/NavigationController.h"
#include "kit/URLOpener.h"
#include "net/HttpClient.h"
#include "orders/RVOrderDetailVC.h"
#include "orders/RVOrderSubListVC.h"
#include "payment/PayViewController.h"
#include "payment/RVPayVC.h"
#include "payment/RVWebViewPayVC.h"
#include "sdk/AlipayService.h"
#include "sdk/WeChatApi.h"
#include "support/UiDriver.h"

namespace ravo::test {
namespace {

class DetailPayTest : public OrdersTest {
protected:
    // The payment host and WeChat's server speak HTTPS, as the channels expect.
    void configureServer(devserver::DevServerOptions& options) override {
        options.tlsRoles = {devserver::Role::PayHost, devserver::Role::WeChat};
    }
    std::string booking() { return Settings::current().bookingWebHost; }
    std::string webSite() { return "http://" + Settings::current().webSiteHost; }
    std::string payWeb() { return "http://" + Settings::current().payWebHost; }
    // Null when another kind of page is on top, so callers assert the result before using it.
    std::shared_ptr<RVPayVC> payHost() { return std::dynamic_pointer_cast<RVPayVC>(top()); }
    // Chooses an entry of the special-sale sheet, as a person does.
    void choose(const std::string& entry) {
        // The sheet needs time to appear before its entry can be found and tapped.
        advance(0.5);
        settle();
        ASSERT_TRUE(ui::tapText(entry));
        finish();
    }
};

TEST_F(DetailPayTest, CompletingTheTravellersOpensTheTravellerStep) {
    struct Case {
        const char* order;
        bool freeTour;
    };
    for (const Case c : {Case{"700001", false}, Case{"700011", true}}) {
        SCOPED_TRACE(c.order);
        // The client is shared between rounds and tests. Starting from 0 shows that the 2 expected
        // below was set on the way to the traveller step.
        RVClient::shareInstance()->payState = 0;
        auto detail = openDetail(c.order);
        ASSERT_TRUE(detail);
        const std::string code = detail->service->orderDetail->OrderCode.value_or("");
        detail->buttonTapped("完善信息");
        auto host = payHost();
        ASSERT_TRUE(host);
        // As pushed: the page adds its own step to the breadcrumb once it loads.
        EXPECT_EQ(host->GAStr, "我的->订单详情->填写游客信息");
        finish();
        EXPECT_EQ(host->title(), "填写游客信息");
        // A free tour opens its own page on the web site. The other order goes through
        // touch_cookie, which takes the real target as its url parameter. The code is part of both
        // addresses, so it is read from the loaded detail.
        const std::string expected =
            c.freeTour ? webSite() + "/trip/wap/proc_two/20002?bxminprice=0&type=yi&orderId=700011&code=" + code +
                             "&source=iphone&channel=0"
                       : "http://" + booking() + "/touch_cookie?url=http://" + booking() + "/touch_two/700001/10086&code=" +
                             code + "&source=iphone&channel=0";
        EXPECT_EQ(host->pdservice->infoStr, expected);
        // Not the detail: the pay host moves the pay state as its view loads.
        EXPECT_EQ(RVClient::shareInstance()->payState, 2u);
        // Back to the root, so that the next order's detail opens on a clean stack.
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(DetailPayTest, PayingTakesTheFirstRoadThatFits) {
    struct Case {
        const char* order;
        const char* road;  // "parts", "sheet" or "host"
        std::uint64_t payState;
    };
    // Sub-orders come first, even of a special sale; then the special-sale sheet; then the web.
    for (const Case c : {Case{"700010", "parts", 3}, Case{"700008", "sheet", 7}, Case{"700002", "host", 2},
                         Case{"700012", "host", 2}}) {
        SCOPED_TRACE(c.order);
        RVClient::shareInstance()->payState = 7;
        auto detail = openDetail(c.order);
        ASSERT_TRUE(detail);
        const std::string code = detail->service->order->OrderCode.value_or("");
        detail->buttonTapped("立即支付");
        finish();
        const std::string road = c.road;
        if (road == "parts") {
            EXPECT_TRUE(std::dynamic_pointer_cast<RVOrderSubListVC>(top()));
        } else if (road == "sheet") {
            // The sheet lies over the detail and pushes no page. It has to be cancelled before the
            // next round, or it would still be showing.
            EXPECT_EQ(top(), detail);
            EXPECT_TRUE(ui::findShownLabel("代金卡支付"));
            ASSERT_TRUE(ui::tapText("取消"));
            finish();
        } else {
            auto host = payHost();
            ASSERT_TRUE(host);
            EXPECT_EQ(host->title(), "订单支付");
            // The match is exact, and the addresses differ in small ways from those of the
            // traveller step: bxMinPrice has capitals here, and the touch_cookie address ends at
            // the code, without source and channel.
            const std::string expected =
                std::string(c.order) == "700012"
                    ? webSite() + "/trip/wap/proc_three/20004?bxMinPrice=0&type=yi&orderId=700012&code=" + code +
                          "&source=iphone&channel=0"
                    : "http://" + booking() + "/touch_cookie?url=http://" + booking() + "/touch_three/700002/10086&code=" +
                          code;
            EXPECT_EQ(host->pdservice->infoStr, expected);
        }
        EXPECT_EQ(RVClient::shareInstance()->payState, c.payState);
        navigation->popToRootViewController(false);
        settle();
    }
}

// Calls ClickIndex directly, without showing the sheet: 0 is the bank's page, 1 the quick-pay card
// and 4 the gift card. The detail comes back to the top before each further choice.
TEST_F(DetailPayTest, TheSpecialSaleSheetOpensEachChannel) {
    auto detail = openDetail("700008");
    ASSERT_TRUE(detail);
    // A reference, not a copy, so it looks at the service's own detail. The id is copied out for
    // the addresses below.
    const auto& order = *detail->service->orderDetail;
    const std::string orderId = order.OrderID.value_or("");
    // The bank's page, on a new service, with the product-page breadcrumb.
    detail->ClickIndex(0);
    finish();
    auto bank = std::dynamic_pointer_cast<RVProdcutWebVC>(top());
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->pdservice->infoStr, payWeb() + "/CcbPayBank/" + orderId + "-10086");
    EXPECT_EQ(bank->GAStr, "我的->订单详情->产品页");
    navigation->popViewController(false);
    detail->ClickIndex(1);
    finish();
    auto card = std::dynamic_pointer_cast<RVWebViewPayVC>(top());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->infoStr, payWeb() + "/QuickPayBank/" + orderId + "-10086?source=iphone&channel=0");
    navigation->popViewController(false);
    // The gift card is handed the exact amount due.
    detail->service->orderDetail->PrepayMent = "99.80";
    detail->ClickIndex(4);
    finish();
    auto gift = std::dynamic_pointer_cast<PayViewController>(top());
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->nRemainMoney, 9980);
    EXPECT_EQ(gift->orderID, orderId);
    EXPECT_EQ(gift->orderSonID, "0");
    EXPECT_FALSE(gift->payDriect);
}

TEST_F(DetailPayTest, AlipayAndWeChatPayAskForTheConfigurationFirst) {
    sdk::AlipayService::reset();
    sdk::WeChatApi::reset();
    // Makes the alipay scheme count as one that can be opened. The reset at the end takes this
    // back for later tests.
    kit::URLOpener::shared().setCanOpenScheme("alipay", [] { return true; });
    auto detail = openDetail("700008");
    ASSERT_TRUE(detail);
    const std::string code = detail->service->orderDetail->OrderCode.value_or("");
    // A fresh session: no web page has fetched the payment configuration.
    server().clearRequests();
    detail->buttonTapped("立即支付");
    choose("支付宝支付");
    auto config = requestsTo("/GetPayConfig");
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0]["PayType"], "2");
    const auto& payments = sdk::AlipayService::control().payments;
    ASSERT_EQ(payments.size(), 1u);
    // The trade number is "01", the order id, an underscore and the order code. Only this part is
    // looked for, as the order string holds other fields too.
    EXPECT_NE(payments[0].orderString.find("out_trade_no=\"01700008_" + code + "\""), std::string::npos);

    detail->buttonTapped("立即支付");
    choose("微信支付");
    // The count runs on from the Alipay payment, so 2 means that WeChat asked again instead of
    // reusing the first answer.
    EXPECT_EQ(requestsTo("/GetPayConfig").size(), 2u);
    // WeChat's own server answers in turns: its token, then the prepayment.
    ASSERT_TRUE(runUntil([] { return net::HttpClient::shared().pendingCount() == 0; }));
    settle();
    ASSERT_EQ(sdk::WeChatApi::control().requests.size(), 1u);
    EXPECT_FALSE(sdk::WeChatApi::control().requests[0].prepayId.empty());
    // Neither channel opens a page of its own; the detail stays on top throughout.
    EXPECT_EQ(top(), detail);
    kit::URLOpener::shared().reset();
}

TEST_F(DetailPayTest, AnOrderWithoutItsNumbersStartsNothing) {
    auto detail = openDetail("700008");
    ASSERT_TRUE(detail);
    // Removed after loading, so the order is complete except for its code.
    detail->service->orderDetail->OrderCode = std::nullopt;
    sdk::AlipayService::reset();
    server().clearRequests();
    // The bank, Alipay and the gift card each refuse with the same alert.
    for (const long index : {0L, 2L, 4L}) {
        detail->ClickIndex(static_cast<std::uint64_t>(index));
        finish();
        const auto alerts = ui::alerts();
        ASSERT_EQ(alerts.size(), 1u) << index;
        EXPECT_EQ(alerts[0]->title(), "温馨提示");
        EXPECT_EQ(alerts[0]->message(), "参数出错");
        // The alert must be closed before the next round, which again expects exactly one.
        ui::tapAlertButton(alerts[0], "确定");
        EXPECT_EQ(top(), detail);
    }
    // The code is checked before anything is sent: neither a payment nor a request for the
    // configuration goes out.
    EXPECT_TRUE(sdk::AlipayService::control().payments.empty());
    EXPECT_TRUE(requestsTo("/GetPayConfig").empty());
}

}  // namespace
}  // namespace ravo::test
