// The order list: states, the request, paging (the page each reply counts for), pulls, the
// empty-list label, back after a payment and the row tap.
#include <string>
#include <vector>

#include "OrdersTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "kit/AlertView.h"
#include "kit/BarButtonItem.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/RefreshView.h"
#include "kit/TableView.h"
#include "model/RVOrderList.h"
#include "orders/RVOrderDetailVC.h"
#include "orders/RVOrderListVC.h"
#include "parts/RVLoadingFailedView.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;

class OrderListTest : public OrdersTest {
protected:
    // Moves to the end of the content first, because a drag upwards reaches the footer from there.
    // The drag is negative as the content moves up. The caller waits for the reply itself, which
    // lets a test act while the request is out.
    void pullUp(RVOrderListVC& list) {
        auto table = list.tableView.lock();
        table->setContentOffset(table->maximumContentOffset());
        ui::pull(table, -200);
    }
    void pullDown(RVOrderListVC& list) {
        auto table = list.tableView.lock();
        // At rest the table's offset is minus its top inset, not 0, so the drag starts exactly at
        // the top.
        table->setContentOffset({0, -table->contentInset().top});
        ui::pull(table, 200);
    }
    // The page of each logged list request, in the order sent. Page 1 from openList is included
    // unless the log was cleared after it.
    std::vector<long long> pagesAsked() {
        std::vector<long long> pages;
        for (const auto& sent : requestsTo(kListAction)) pages.push_back(sent["StartIndex"].get<long long>());
        return pages;
    }
    std::vector<std::string> orderIds(RVOrderListVC& list) {
        std::vector<std::string> ids;
        for (const auto& row : list.service->orderList.value_or(std::vector<RVOrderList>{}))
            ids.push_back(row.OrderID.value_or(""));
        return ids;
    }
    // A list that was never loaded counts as 0, the same as an empty one.
    std::size_t rows(RVOrderListVC& list) {
        return list.service->orderList ? list.service->orderList->size() : 0;
    }
    // The view can stay in the tree while hidden or faded out, so finding it by its tag does not
    // prove that it is seen.
    bool retryShown(RVOrderListVC& list) {
        auto failed = list.view()->viewWithTag(RVLoadingFailedView::kTag);
        return failed && !failed->isHidden() && failed->alpha() > 0;
    }
    void dismissAlerts() {
        for (const auto& alert : ui::alerts()) ui::tapAlertButton(alert, alert->buttonTitleAtIndex(0));
        settle();
    }
};

TEST_F(OrderListTest, TheStateSetsTitleConditionAndRequest) {
    struct Case {
        std::uint64_t state;
        const char* title;
        long long condition;
    };
    // States 3 and 7 share one title and one condition. Conditions 100 and 101 show that the state
    // is translated, not sent as it stands.
    for (const Case& c :
         {Case{1, "待付款", 1}, Case{2, "我的订单", 100}, Case{3, "待评价", 101}, Case{7, "待评价", 101}}) {
        SCOPED_TRACE(c.state);
        // Cleared before the list opens, since opening it sends the request that is examined;
        // exactly one is expected.
        server().clearRequests();
        auto list = openList(c.state);
        EXPECT_EQ(list->title(), c.title);
        const auto sent = requestsTo(kListAction);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["ListCondition"], c.condition);
        EXPECT_EQ(sent[0]["StartIndex"], 1);
        EXPECT_EQ(sent[0]["Count"], 20);
        EXPECT_EQ(sent[0]["ReqImageSize"], json::array({"250*250"}));
        EXPECT_EQ(sent[0]["OrderType"], "0");
        EXPECT_EQ(sent[0]["UserID"], kDemoUserID);
        // Compared with the token the client holds at this moment, not with a fixed text.
        EXPECT_EQ(sent[0]["RavoToken"], *RVClient::shareInstance()->RavoToken);
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(OrderListTest, PullUpAppendsTheNextPageAndAnEmptyPageStepsBack) {
    auto list = openList(2);
    // A full page is 20 rows, the Count sent with the request.
    ASSERT_EQ(rows(*list), 20u);
    pullUp(*list);
    finish();
    EXPECT_GT(rows(*list), 20u);
    const std::size_t all = rows(*list);
    // Page 3 is empty: nothing added, and the next pull asks page 3 again.
    pullUp(*list);
    finish();
    pullUp(*list);
    finish();
    EXPECT_EQ(rows(*list), all);
    // The second pull moves from page 2 to 3, finds nothing and goes back to 2, so the third asks
    // page 3 again. Without the step back it would ask page 4.
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2, 3, 3}));
    EXPECT_FALSE(list->footer->isRefreshing());
    // Pulling down replaces the list with the first page.
    pullDown(*list);
    finish();
    EXPECT_EQ(rows(*list), 20u);
    EXPECT_EQ(list->currentIndex, 1u);
}

// A failed first page shows the retry view alone: no "nothing there" text above it.
TEST_F(OrderListTest, AFailedFirstPageShowsOnlyTheRetry) {
    failOnce(kListAction);
    auto list = openList(2);
    ASSERT_TRUE(retryShown(*list));
    EXPECT_FALSE(ui::isShown(*list->label));
    // The fault was spent on the first load, so this request is answered normally.
    EXPECT_TRUE(ui::tap(list->view()->viewWithTag(RVLoadingFailedView::kTag)));
    finish();
    EXPECT_GT(rows(*list), 0u);
    EXPECT_FALSE(ui::isShown(*list->label));
}

TEST_F(OrderListTest, AFailedLaterPageStepsBackAndTheRetryAsksItAgain) {
    auto list = openList(2);
    // Set after the list has opened, so that page 1 loads and the drop hits page 2.
    failOnce(kListAction);
    pullUp(*list);
    finish();
    // The pull had moved the list to page 2; the failure puts it back on 1 and leaves the rows as
    // they were.
    EXPECT_EQ(list->currentIndex, 1u);
    EXPECT_EQ(rows(*list), 20u);
    ASSERT_TRUE(retryShown(*list));
    EXPECT_TRUE(ui::tap(list->view()->viewWithTag(RVLoadingFailedView::kTag)));
    finish();
    // The retry asks the page the list is on; a pull up then asks page 2.
    pullUp(*list);
    finish();
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2, 1, 2}));
    EXPECT_GT(rows(*list), 20u);
}

TEST_F(OrderListTest, AReplyCountsForThePageItAsked) {
    auto list = openList(2);
    // Page 2 is held back for half a second, and nothing waits between the two pulls, so the
    // second one falls while the request is out.
    server().inject(kListAction, devserver::Fault::delay(0.5));
    pullUp(*list);
    pullDown(*list);
    // The pull made while page 2 is on its way ends at once and asks nothing.
    EXPECT_FALSE(list->header->isRefreshing());
    // The footer belongs to the request still running and goes on turning until that reply
    // arrives.
    EXPECT_TRUE(list->footer->isRefreshing());
    finish();
    EXPECT_FALSE(list->footer->isRefreshing());
    EXPECT_GT(rows(*list), 20u);
    pullUp(*list);
    finish();
    // The same pull with nothing on its way does ask.
    pullDown(*list);
    finish();
    // The ignored pull leaves no entry and does not put the list back on page 1: the next pull up
    // asks 3, and the later pull down asks 1.
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2, 3, 1}));
}

TEST_F(OrderListTest, AnOfflinePullEndsAndMovesNoPage) {
    auto list = openList(2);
    // Switched off after page 1 has loaded, so the pull is the first thing to meet the missing
    // network.
    sys::Reachability::setOverride(false);
    pullUp(*list);
    settle();
    EXPECT_FALSE(list->footer->isRefreshing());
    ASSERT_EQ(ui::alerts().size(), 1u);
    EXPECT_EQ(ui::alerts()[0]->message(), "当前暂无网络");
    // The alert is closed before the next pull, so that it does not lie over the table.
    dismissAlerts();
    sys::Reachability::setOverride(true);
    pullUp(*list);
    finish();
    // Page 2 follows page 1, so the offline pull did not move the page. Had it done so, this
    // request would have asked page 3.
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2}));
}

TEST_F(OrderListTest, TheEmptyLabelFollowsTheTitleAndTheList) {
    answerOnce(kListAction, {{"OrderList", json::array()}});
    auto list = openList(1);
    ASSERT_TRUE(ui::isShown(*list->label));
    // The text is built around the screen's title, here 待付款, so it differs from state to state.
    EXPECT_EQ(list->label->text(), "暂无待付款的数据");
    // A payment caller refreshes the same list on all orders: rows, no label.
    list->service->orderState = 2;
    // The state is already changed at this point, because the title and the request's condition
    // both come from it. The page goes back to 1 so that the new list starts from its beginning.
    list->setCurrentIndex(1);
    list->reloadData();
    list->loadData();
    finish();
    EXPECT_GT(rows(*list), 0u);
    EXPECT_FALSE(ui::isShown(*list->label));

    // Over an empty list the label takes the new title.
    answerOnce(kListAction, {{"OrderList", json::array()}});
    // The list first goes empty under 待付款 and then empty again under 我的订单. A label written just
    // once, or kept while the list stays empty, would still show the earlier title at the end.
    list->service->orderState = 1;
    list->reloadData();
    list->loadData();
    finish();
    answerOnce(kListAction, {{"OrderList", json::array()}});
    list->service->orderState = 2;
    list->reloadData();
    list->loadData();
    finish();
    ASSERT_TRUE(ui::isShown(*list->label));
    EXPECT_EQ(list->label->text(), "暂无我的订单的数据");
}

TEST_F(OrderListTest, ARequestOutIgnoresFurtherLoads) {
    server().inject(kListAction, devserver::Fault::delay(0.3));
    // Built by hand, since openList would wait for the reply and the request would no longer be
    // out.
    auto service = std::make_shared<RVMyHomeService>();
    service->orderState = 2;
    auto list = std::make_shared<RVOrderListVC>(service);
    list->setIsOrderState(true);
    navigation->pushViewController(list, false);
    // A caller's extra reload while the first page is on its way sends nothing more.
    list->reloadData();
    list->loadData();
    // Set from the moment the push has sent its request. The two calls above find it set and send
    // nothing, so page 1 is logged once; the flag clears again when the reply is in.
    EXPECT_TRUE(list->isLoading);
    finish();
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1}));
    EXPECT_FALSE(list->isLoading);
}

TEST_F(OrderListTest, BackAfterAPaymentReturnsToTheRoot) {
    // Leaves the list and the detail above the root, so the list pushed next is the fourth screen.
    auto detail = openDetail("700002");
    ASSERT_TRUE(detail);
    // The pay-state-0 road pushes a fresh list above the detail.
    auto paid = std::make_shared<RVOrderListVC>(std::make_shared<RVMyHomeService>());
    paid->service->orderState = 2;
    // Set before the push, so that the screen comes up with its own back button.
    paid->setIsOrderState(true);
    paid->reloadData();
    navigation->pushViewController(paid, false);
    finish();
    auto left = paid->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(left && left->customView());
    EXPECT_TRUE(ui::tap(left->customView()));
    finish();
    // Back removes three screens at once. A plain pop would leave the detail on top and three
    // screens in the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // A list opened from the "My" page pops one screen.
    auto plain = openList(2);
    EXPECT_FALSE(plain->navigationItem()->leftBarButtonItem());
    plain->bsBackBarClicked();
    finish();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(OrderListTest, ATappedRowOpensItsDetailOnTheSameService) {
    auto list = openList(2, "我的->全部订单");
    auto table = list->tableView.lock();
    // The second row is used because a handler that took the first row whatever was tapped would
    // pass with row 0.
    auto cell = cellAt(*table, 0, 1);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(ui::tap(cell));
    finish();
    auto detail = std::dynamic_pointer_cast<RVOrderDetailVC>(top());
    ASSERT_TRUE(detail);
    // The list and the detail share one service: the tap writes the chosen order into it, and the
    // detail loads that order from there.
    EXPECT_EQ(detail->service, list->service);
    EXPECT_EQ(detail->GAStr, "我的->全部订单->订单详情");
    ASSERT_TRUE(list->service->order);
    EXPECT_EQ(list->service->order->OrderID, (*list->service->orderList)[1].OrderID);
}

// Back from an order of page 2 the list is as it was left: nothing asked, both pages' rows, the
// same place in them.
TEST_F(OrderListTest, ShownAgainItKeepsItsPagesRowsAndPlace) {
    auto list = openList(2);
    pullUp(*list);
    finish();
    ASSERT_EQ(list->currentIndex, 2u);
    const std::vector<std::string> shown = orderIds(*list);
    ASSERT_GT(shown.size(), 20u);
    auto table = list->tableView.lock();
    // Read after cellAt, which scrolls the row into view. An offset taken earlier would not be the
    // place the list is left at.
    auto pageTwoRow = cellAt(*table, 0, 20);
    ASSERT_TRUE(pageTwoRow);
    const kit::Point offset = table->contentOffset();
    EXPECT_TRUE(ui::tap(pageTwoRow));
    finish();
    auto detail = std::dynamic_pointer_cast<RVOrderDetailVC>(top());
    ASSERT_TRUE(detail);
    // Rows count from 0 with 20 to a page, so row 20 is the first one of page 2.
    EXPECT_EQ(detail->service->order->OrderID, shown[20]);

    server().clearRequests();
    navigation->popViewController(true);
    finish();
    EXPECT_EQ(top(), list);
    EXPECT_TRUE(requestsTo(kListAction).empty());
    EXPECT_EQ(list->currentIndex, 2u);
    EXPECT_EQ(orderIds(*list), shown);
    EXPECT_EQ(table->numberOfRowsInSection(0), static_cast<int>(shown.size()));
    EXPECT_EQ(table->contentOffset().y, offset.y);
}

TEST_F(OrderListTest, OnlyOnesOwnOrdersAreShownOrCancelled) {
    ASSERT_TRUE(signIn("traveller_li", "li2015"));
    auto service = std::make_shared<RVMyHomeService>();
    RVOrderList foreign;
    foreign.OrderID = "700001";
    // The order is placed in the service directly to ask for an order that belongs to another
    // user.
    service->order = foreign;
    auto detail = std::make_shared<RVOrderDetailVC>(service);
    navigation->pushViewController(detail, false);
    finish();
    EXPECT_TRUE(detail->view()->viewWithTag(RVLoadingFailedView::kTag));
    EXPECT_FALSE(service->orderDetail);
    EXPECT_EQ(detail->tableView.lock()->numberOfSections(), 0);

    // The success callback leaves this empty, so a cancel that went through would fail the
    // comparison just as a missing reply would.
    std::optional<std::string> refusal;
    service->PostCancelOrderID(
        "700001", "A", [] {}, [&](const auto&, const auto& message) { refusal = message; });
    settleRequests();
    EXPECT_EQ(refusal, "订单不存在");
    // Back as the order's owner: finding it still among the unpaid orders shows that the refused
    // cancel changed nothing on the server.
    ASSERT_TRUE(signIn());
    auto list = openList(1);
    const auto& pending = *list->service->orderList;
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(),
                            [](const RVOrderList& row) { return row.OrderID == "700001"; }));
}

}  // namespace
}  // namespace ravo::test
