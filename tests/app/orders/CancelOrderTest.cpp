// Cancelling an order: the reasons and their codes, success back to the lowest list without a
// request, failure and offline leaving everything as it was.
#include <algorithm>
#include <string>
#include <vector>

#include "OrdersTest.h"
#include "api/RVMyHomeService.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "model/RVOrderList.h"
#include "orders/RVCanCelOrderVC.h"
#include "orders/RVOrderDetailVC.h"
#include "orders/RVOrderListVC.h"
#include "parts/LoadingView.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

// Opens the cancel screen on top of an order's detail and offers the steps the tests share:
// picking a reason, answering the question, and looking at the list and the loading view.
class CancelOrderTest : public OrdersTest {
protected:
    // The cancel screen is given the detail's own service, so both work on the same order data. It
    // returns null when the detail did not open, which is why the callers assert the result before
    // using it.
    std::shared_ptr<RVCanCelOrderVC> openCancel(const std::string& orderId) {
        auto detail = openDetail(orderId);
        if (!detail) return nullptr;
        auto cancel = std::make_shared<RVCanCelOrderVC>(detail->service);
        navigation->pushViewController(cancel, false);
        finish();
        return cancel;
    }
    // Looks for the order in the service's loaded rows. orderList is dereferenced unchecked, so
    // the service must already have its list.
    bool listed(const RVMyHomeService& service, const std::string& orderId) {
        const auto& rows = *service.orderList;
        return std::any_of(rows.begin(), rows.end(),
                           [&](const RVOrderList& row) { return row.OrderID == orderId; });
    }
    // Taps a reason and answers the question that follows.
    void choose(const std::string& reason, const std::string& answer = "确定") {
        // An ASSERT in a helper ends only the helper. The calling test goes on, so a failure here
        // may be followed by others caused by it.
        ASSERT_TRUE(ui::tapText(reason));
        settle();
        const auto asked = ui::alerts();
        // Exactly one alert may be open, because the answer is tapped on the first one. An alert
        // left over from an earlier step would fail here.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0]->message(), "确定取消订单吗？");
        ui::tapAlertButton(asked[0], answer);
    }
    // Looks only at the direct subviews of the screen, and a loading view that exists but is
    // hidden does not count as shown.
    bool loadingShown(kit::ViewController& screen) {
        for (const auto& view : screen.view()->subviews())
            if (kit::isKindOf<LoadingView>(view.get()) && !view->isHidden()) return true;
        return false;
    }
};

// Codes follow the row order: row 0 sends "A", row 1 sends "B", and row 11, the last, sends "L".
// Moving a reason in the table would change the code it sends, so the texts and the codes are
// checked together.
TEST_F(CancelOrderTest, EachReasonSendsItsCodeAndTheTickStaysOnTheFirst) {
    // A paid order: the server refuses each time, so every reason can be tried.
    auto cancel = openCancel("700003");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->title(), "取消订单");
    const std::vector<std::string> texts = {"临时有事", "时间或者行程未定", "交通不符",       "行程不符",
                                            "发票原因", "客服原因",         "假期原因",       "已在别家预订",
                                            "酒店不符", "价格过高",         "付款方式不方便", "其他"};
    auto table = cancel->tableView.lock();
    ASSERT_EQ(table->numberOfRowsInSection(0), 12);
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        auto cell = cellAt(*table, 0, row);
        EXPECT_EQ(cell->textLabel()->text(), texts[row]);
        choose(texts[row]);
        finish();
        const auto sent = requestsTo(kCancelAction);
        // Requests are not cleared between rows, so the total must grow by one each time: after
        // row 2 there are three. A second request for one tap would show up here.
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(row + 1));
        EXPECT_EQ(sent.back()["CancelReason"], std::string(1, static_cast<char>('A' + row)));
        EXPECT_EQ(sent.back()["OrderID"], "700003");
        const auto alerts = ui::alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "温馨提示");
        EXPECT_EQ(alerts[0]->message(), "该订单不能取消");
        ui::tapAlertButton(alerts[0], "确定");
        // A refusal has to take the loading view away and leave the cancel screen on top,
        // otherwise the next row could not be tapped.
        EXPECT_FALSE(loadingShown(*cancel));
        EXPECT_EQ(top(), cancel);
    }
    // By now the last reason tapped is row 11. The tick is still expected on row 0 only: the
    // images do not follow the choice.
    for (int row = 0; row < 12; ++row) {
        auto image = cellAt(*table, 0, row)->imageView()->image();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->resourceName().starts_with("YES"), row == 0) << row;
    }
}

TEST_F(CancelOrderTest, ASuccessRemovesTheOrderAndGoesBackToTheLowestList) {
    auto cancel = openCancel("700001");
    ASSERT_TRUE(cancel);
    // Taken before cancelling, so that the screen on top afterwards can be compared with this very
    // object and not just with its type.
    auto list = RVOrderListVC::lowestIn(*navigation);
    ASSERT_TRUE(list);
    ASSERT_TRUE(listed(*cancel->service, "700001"));
    const std::size_t before = cancel->service->orderList->size();
    // Forgets the requests made while opening the screens. Without this the check below that no
    // list request was sent would count the earlier loading too.
    server().clearRequests();
    // A reason alone sends nothing; "取消" keeps the order.
    choose("临时有事", "取消");
    finish();
    EXPECT_TRUE(requestsTo(kCancelAction).empty());
    EXPECT_TRUE(ui::alerts().empty());
    choose("临时有事");
    settleRequests();
    settle();
    const auto alerts = ui::alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "");
    EXPECT_EQ(alerts[0]->message(), "成功取消订单");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "我知道了");
    // The loading view stays up behind the success message. The screen is left only after the
    // button has been tapped.
    EXPECT_TRUE(loadingShown(*cancel));
    ui::tapAlertButton(alerts[0], "我知道了");
    finish();
    EXPECT_EQ(top(), list);
    EXPECT_FALSE(listed(*list->service, "700001"));
    // The service's rows and the table's rows must both be one fewer. Checking them separately
    // catches a table that was not reloaded after the order was removed.
    EXPECT_EQ(list->service->orderList->size(), before - 1);
    EXPECT_EQ(list->tableView.lock()->numberOfRowsInSection(0), static_cast<int>(before - 1));
    // The order disappears from the list locally, without asking the server for the list again.
    EXPECT_TRUE(requestsTo(kListAction).empty());
    EXPECT_EQ(requestsTo(kCancelAction).size(), 1u);
}

TEST_F(CancelOrderTest, OfflineSendsNothing) {
    auto cancel = openCancel("700001");
    ASSERT_TRUE(cancel);
    // The connection is cut after the screens have opened, since opening them needs the server.
    // The confirming question still comes first, and only the answer runs into the missing
    // network.
    sys::Reachability::setOverride(false);
    choose("临时有事");
    settle();
    EXPECT_TRUE(requestsTo(kCancelAction).empty());
    ASSERT_EQ(ui::alerts().size(), 1u);
    EXPECT_EQ(ui::alerts()[0]->message(), "当前暂无网络");
    EXPECT_TRUE(listed(*cancel->service, "700001"));
    EXPECT_EQ(top(), cancel);
}

}  // namespace
}  // namespace ravo::test
