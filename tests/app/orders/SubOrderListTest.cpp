// The sub-order payment list: its rows, the pay addresses, the last-sub-order flag and the
// payments reported back.
#include <string>
#include <vector>

#include "OrdersTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "foundation/Conversion.h"
#include "foundation/Settings.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "orders/RVOrderDetailCell.h"
#include "orders/RVOrderDetailVC.h"
#include "orders/RVOrderListVC.h"
#include "orders/RVOrderSubListVC.h"
#include "parts/RVLoadingFailedView.h"
#include "payment/RVPayVC.h"
#include "support/UiDriver.h"
#include "sys/Bundle.h"
#include "sys/NotificationCenter.h"

namespace ravo::test {
namespace {

class SubOrderListTest : public OrdersTest {
protected:
    // The sub-order list of a split order, opened from its detail's "立即支付".
    std::shared_ptr<RVOrderSubListVC> openSubOrders(const std::string& orderId = "700009") {
        auto detail = openDetail(orderId);
        if (!detail) return nullptr;
        detail->buttonTapped("立即支付");
        finish();
        return std::dynamic_pointer_cast<RVOrderSubListVC>(top());
    }
    std::string textAt(RVOrderSubListVC& list, int section, int row) {
        auto cell = std::dynamic_pointer_cast<RVOrderDetailCell>(cellAt(*list.tableView.lock(), section, row));
        return cell ? cell->NameLabel.lock()->text() : std::string();
    }
    // Shown, and visible: its white title stands on a coloured ground.
    bool payShown(RVOrderSubListVC& list, int section, int row) {
        auto cell = std::dynamic_pointer_cast<RVOrderDetailCell>(cellAt(*list.tableView.lock(), section, row));
        auto button = cell ? cell->payButton.lock() : nullptr;
        return button && !button->isHidden() && button->currentBackgroundImage();
    }
    // Taps a sub-order's pay button; the web pay host it opened.
    std::shared_ptr<RVPayVC> pay(RVOrderSubListVC& list, int section) {
        auto cell = std::dynamic_pointer_cast<RVOrderDetailCell>(cellAt(*list.tableView.lock(), section, 2));
        EXPECT_TRUE(cell && ui::tap(cell->payButton.lock()));
        finish();
        return std::dynamic_pointer_cast<RVPayVC>(top());
    }
    // What the web pay host does after a sub-order payment that was not the last.
    void reportPaid(const char* notification) {
        navigation->popViewController(false);
        sys::NotificationCenter::defaultCenter().post(notification);
        finish();
    }
};

TEST_F(SubOrderListTest, EachSubOrderShowsItsCodeAmountAndState) {
    auto list = openSubOrders();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "支付清单");
    EXPECT_EQ(list->GAStr, "我的->订单详情->取消支付");
    EXPECT_EQ(RVClient::shareInstance()->payState, 3u);
    auto table = list->tableView.lock();
    ASSERT_EQ(table->numberOfSections(), 3);
    const auto& subs = list->service->orderDetail->OrderSonList;
    for (int section = 0; section < 3; ++section) {
        SCOPED_TRACE(section);
        EXPECT_EQ(table->numberOfRowsInSection(section), 3);
        EXPECT_EQ(textAt(*list, section, 0), "订单号:" + formatted(subs[static_cast<std::size_t>(section)].OrderSonCode.get()));
        EXPECT_EQ(textAt(*list, section, 1), "金额:" + formatted(subs[static_cast<std::size_t>(section)].OrderSonAmt.get()));
        EXPECT_EQ(textAt(*list, section, 2), section == 0 ? "状态:已支付" : "状态:未支付");
        // Only the state row of an unpaid sub-order carries the pay button.
        EXPECT_FALSE(payShown(*list, section, 0));
        EXPECT_FALSE(payShown(*list, section, 1));
        EXPECT_EQ(payShown(*list, section, 2), section != 0);
    }
    // Back leaves the sub-order pay state in place.
    navigation->popViewController(true);
    finish();
    EXPECT_EQ(RVClient::shareInstance()->payState, 3u);
}

TEST_F(SubOrderListTest, PayingPartsOneByOneEndsOnTheListOfAllOrders) {
    auto list = openSubOrders();
    ASSERT_TRUE(list);
    auto orders = RVOrderListVC::topmostIn(*navigation);
    auto client = RVClient::shareInstance();
    // The second part is not the last unpaid one.
    auto host = pay(*list, 1);
    ASSERT_TRUE(host);
    EXPECT_FALSE(client->isLastOrder);
    EXPECT_EQ(host->title(), "订单支付");
    EXPECT_EQ(host->GAStr, list->GAStr + "->订单支付");
    const std::string host2 = Settings::current().bookingWebHost;
    EXPECT_EQ(host->pdservice->infoStr, "http://" + host2 + "/touch_cookie?url=http://" + host2 +
                                          "/touch_three/S_700009_70000902/10086&code=" +
                                          formatted(list->service->orderDetail->OrderSonList[1].OrderSonCode.get()) +
                                          "&version=" + sys::Bundle::shortVersionString());
    EXPECT_EQ(host->pdservice->homeService, list->service);
    server().clearRequests();
    payOnServer("S_700009_70000902");
    reportPaid("PayExcreteSuccess");
    EXPECT_EQ(top(), list);
    EXPECT_EQ(requestsTo(kDetailAction).size(), 1u);
    EXPECT_EQ(textAt(*list, 1, 2), "状态:已支付");
    EXPECT_FALSE(payShown(*list, 1, 2));
    // The flag comes down when the list shows again; the same report again changes nothing.
    EXPECT_FALSE(client->isLastOrder);
    sys::NotificationCenter::defaultCenter().post("PayExcreteSuccess");
    finish();
    EXPECT_EQ(top(), list);

    // The last unpaid part raises the flag; its report returns to the list of all orders, page 1.
    orders->setCurrentIndex(2);
    pay(*list, 2);
    EXPECT_TRUE(client->isLastOrder);
    payOnServer("S_700009_70000903");
    reportPaid("PayExcreteSuccess");
    EXPECT_EQ(top(), orders);
    EXPECT_EQ(orders->service->orderState, 2u);
    EXPECT_EQ(orders->title(), "我的订单");
    const auto sent = requestsTo(kListAction);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["StartIndex"], 1);
}

// A pay page left without paying (the bank page's "返回商户") reports too: the server decides.
TEST_F(SubOrderListTest, AReportWithoutAPaymentLeavesThePartUnpaid) {
    auto list = openSubOrders();
    ASSERT_TRUE(list);
    for (const char* notification : {"PayExcreteSuccess", "payDaijinkaSuccess"}) {
        SCOPED_TRACE(notification);
        pay(*list, 1);
        reportPaid(notification);
        EXPECT_EQ(top(), list);
        EXPECT_EQ(textAt(*list, 1, 2), "状态:未支付");
        EXPECT_TRUE(payShown(*list, 1, 2));
    }
    // A reload that fails shows the retry view, and marks nothing.
    failOnce(kDetailAction);
    pay(*list, 1);
    reportPaid("PayExcreteSuccess");
    EXPECT_EQ(textAt(*list, 1, 2), "状态:未支付");
    EXPECT_TRUE(list->view()->viewWithTag(RVLoadingFailedView::kTag));
}

// The gift card's report of the last part ends on page 1 of all orders, as the pay page's does:
// the page the list was on, asked again, would list its orders twice.
TEST_F(SubOrderListTest, AGiftCardReportOfTheLastPartReadsPageOneOfAllOrders) {
    auto list = openSubOrders("700007");  // two parts, the first paid
    ASSERT_TRUE(list);
    auto orders = RVOrderListVC::topmostIn(*navigation);
    orders->setCurrentIndex(2);
    orders->loadData();
    finish();
    ASSERT_GT(orders->service->orderList->size(), 20u);
    pay(*list, 1);
    EXPECT_TRUE(RVClient::shareInstance()->isLastOrder);
    payOnServer("S_700007_70000702");
    server().clearRequests();
    reportPaid("payDaijinkaSuccess");
    EXPECT_EQ(top(), orders);
    const auto sent = requestsTo(kListAction);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["StartIndex"], 1);
    EXPECT_EQ(orders->currentIndex, 1u);
    EXPECT_EQ(orders->service->orderList->size(), 20u);
}

TEST_F(SubOrderListTest, AFreeTourPartPaysOnTheWebSite) {
    auto list = openSubOrders("700013");
    ASSERT_TRUE(list);
    const auto& subs = list->service->orderDetail->OrderSonList;
    EXPECT_EQ(list->payAddress(1), "http://" + Settings::current().webSiteHost + "/trip/wap/proc_three/20005?orderId=S_700013_70001302&code=" +
                                       formatted(subs[1].OrderSonCode.get()));
}

TEST_F(SubOrderListTest, OnlyMarkedPartsCountAndNothingRunsOnceGone) {
    auto list = openSubOrders();
    ASSERT_TRUE(list);
    // A paid part marked otherwise than "1" is not counted: the flag never rises.
    auto& subs = list->service->orderDetail->OrderSonList;
    subs[0].OrderStatusFlg = std::make_shared<const nlohmann::json>("Y");
    EXPECT_EQ(list->payCounts1(), 1u);
    pay(*list, 2);
    EXPECT_FALSE(RVClient::shareInstance()->isLastOrder);

    navigation->popToRootViewController(false);
    finish();
    std::weak_ptr<RVOrderSubListVC> gone = list;
    list.reset();
    ASSERT_TRUE(gone.expired());
    sys::NotificationCenter::defaultCenter().post("PayExcreteSuccess");
    sys::NotificationCenter::defaultCenter().post("payDaijinkaSuccess");
    finish();
    EXPECT_EQ(sys::NotificationCenter::defaultCenter().observerCount("PayExcreteSuccess"), 0u);
}

}  // namespace
}  // namespace ravo::test
