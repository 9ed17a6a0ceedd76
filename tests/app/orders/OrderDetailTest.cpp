// The order detail: loading, its sections and texts, the progress bar, the product routing, the
// call button and the action button's screens.
#include <string>
#include <vector>

#include "OrdersTest.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "detail/DetailScreen.h"
#include "foundation/FenAmount.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/URLOpener.h"
#include "orders/RVCanCelOrderVC.h"
#include "orders/RVOrderDetailCell.h"
#include "orders/RVOrderDetailVC.h"
#include "orders/RVOrderListVC.h"
#include "orders/RVProductOrderCell.h"
#include "orders/RVStepFollow.h"
#include "parts/RVLoadingFailedView.h"
#include "sale/RVSSProductDetailVC.h"
#include "support/UiDriver.h"
#include "sys/Device.h"
#include "sys/NotificationCenter.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;

// A complete detail reply in which each value is text, amounts included. The order's total is not
// among the fields, so a test that needs it reads it from the list row. The sub-order list is
// empty, which leaves the table at its four fixed sections.
json detailPayload() {
    return {{"OrderID", "700002"},
            {"OrderCode", "RV201506180002"},
            {"OrderUserName", "张悦"},
            {"OrderPhone", "13800138000"},
            {"OrderStatus", "待付款"},
            {"ProductID", "10021"},
            {"ProductName", "日本本州经典6日游"},
            {"StartCity", "上海"},
            {"GoDate", "2015-07-01"},
            {"Person", "2"},
            {"Child", "1"},
            {"PrepayMent", "199999.99"},
            {"CanComment", "N"},
            {"CanCancel", "N"},
            {"OrderProcess", "2"},
            {"RavoTravelClassID", "12"},
            {"OrderSonList", json::array()}};
}

// Whether the middle of the step's picture is the colour.
bool stepIs(RVStepFollow& bar, int step, std::uint32_t rgb) {
    // The pictures carry consecutive tags, so step 0 has kFirstStepTag itself. A missing view, a
    // view of another class or a view without a picture gives false rather than a crash, because
    // the cast passes null on.
    auto view =
        std::dynamic_pointer_cast<kit::ImageView>(bar.viewWithTag(RVStepFollow::kFirstStepTag + step));
    auto image = view ? view->image() : nullptr;
    if (!image) return false;
    // The pixel holds red, green, blue and alpha from the high byte down, so the shift drops
    // alpha: 0xff9900ff becomes 0xff9900, the form of the two constants below.
    const std::uint32_t rgba = image->rgbaAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
    return (rgba >> 8) == rgb;
}

constexpr std::uint32_t kOrangeRgb = 0xff9900;
constexpr std::uint32_t kBlue = 0x3ba5cc;

class OrderDetailTest : public OrdersTest {
protected:
    // Looks for the text by the cell's class, since the two order cells keep it in labels of their
    // own and other cells use the built-in one. No cell gives an empty string, so a missing row
    // fails the comparison instead of crashing. Reading a row also scrolls the table, through
    // cellAt.
    std::string textAt(RVOrderDetailVC& detail, int section, int row) {
        auto cell = cellAt(*detail.tableView.lock(), section, row);
        if (auto text = std::dynamic_pointer_cast<RVOrderDetailCell>(cell))
            return text->NameLabel.lock()->text();
        if (auto product = std::dynamic_pointer_cast<RVProductOrderCell>(cell))
            return product->proNameLable.lock()->text();
        return cell ? cell->textLabel()->text() : std::string();
    }
};

TEST_F(OrderDetailTest, TheDetailShowsItsSectionsAndTexts) {
    // Has to come before openDetail, which opens the screen and waits for its load. The answer
    // serves one request, so a second load would get the server's own order.
    answerOnce(kDetailAction, detailPayload());
    auto detail = openDetail("700002");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), "订单详情");
    auto table = detail->tableView.lock();
    ASSERT_EQ(table->numberOfSections(), 4);
    EXPECT_EQ(table->numberOfRowsInSection(3), 8);
    // One inner list per section, the headings being rows of sections 0 and 2. The order total
    // comes from the list row that was tapped, because the reply has none.
    const std::vector<std::vector<std::string>> expected = {
        {"联系人信息"},
        {"联系人:张悦", "手机号:13800138000"},
        {"订单信息"},
        {"订单编号:RV201506180002", "订单状态:待付款", "日本本州经典6日游", "出发城市:上海",
         "出发时间:2015-07-01", "出游人数：2成人      1儿童",
         "订单金额：￥" + detail->service->order->OrderTotal, "待付金额：￥199999.99"}};
    for (int section = 0; section < 4; ++section) {
        for (int row = 0; row < static_cast<int>(expected[section].size()); ++row) {
            EXPECT_EQ(textAt(*detail, section, row), expected[section][row]) << section << "," << row;
        }
    }
    // The flat list holds the two contact texts first, so row 2 of section 3 is entry 2 + 2 = 4.
    // The entry keeps its prefix, while the product row on screen shows the bare name.
    EXPECT_EQ(detail->detaillList[4], "线路名称:日本本州经典6日游");
    ASSERT_TRUE(detail->service->orderDetail);
    EXPECT_EQ(detail->service->orderDetail->OrderCode, "RV201506180002");
    EXPECT_TRUE(stepIs(*detail->stepView, 1, kOrangeRgb));
}

TEST_F(OrderDetailTest, TheAmountsAreExactMoney) {
    struct Case {
        std::optional<std::string> prepayment;
        const char* shown;
    };
    // The cases cover padding to two decimals, rounding half a fen up (0.005 to 0.01), reading a
    // leading number (12abc as 12) and zero for absent or non-numeric text. 199999.99 tells exact
    // amounts from floats: a 32-bit float holds it as 199999.984375, which prints as 199999.98.
    for (const Case& c : {Case{"199999.99", "待付金额：￥199999.99"}, Case{"99.8", "待付金额：￥99.80"},
                          Case{"0.005", "待付金额：￥0.01"}, Case{std::nullopt, "待付金额：￥0.00"},
                          Case{"面议", "待付金额：￥0.00"}, Case{"12abc", "待付金额：￥12.00"}}) {
        RVOrderDetail detail;
        detail.PrepayMent = c.prepayment;
        // The amount due is the last text whether or not the total's row is there, so back() finds
        // it in both forms.
        EXPECT_EQ(RVOrderDetailVC::rowTexts(detail).back(), c.shown) << c.prepayment.value_or("(absent)");
    }
    // Without the list's total there is no amount row.
    EXPECT_EQ(RVOrderDetailVC::rowTexts({}).size(), 9u);
    // The total goes in at index 8, just before the amount due at 9. The whole number 11998 gains
    // its two decimals on the way.
    const auto texts = RVOrderDetailVC::rowTexts({}, "11998");
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[8], "订单金额：￥11998.00");
}

// A paid order reads what it cost, owes nothing and offers no payment.
TEST_F(OrderDetailTest, APaidOrderShowsItsAmountAndNoPayment) {
    auto detail = openDetail("700003");
    ASSERT_TRUE(detail);
    auto table = detail->tableView.lock();
    const int rows = table->numberOfRowsInSection(3);
    ASSERT_EQ(rows, 8);
    const std::string total = detail->service->order->OrderTotal;
    // An absent or unreadable total would read as 0 and could still match the row below, so the
    // total is first shown to be a real amount.
    EXPECT_NE(fenFromText(total), 0);
    // The expected text goes through fen and back, which gives it two decimals however the server
    // wrote the total.
    EXPECT_EQ(textAt(*detail, 3, rows - 2), "订单金额：￥" + yuanText(fenFromText(total)));
    EXPECT_EQ(textAt(*detail, 3, rows - 1), "待付金额：￥0.00");
    for (int row = 0; row < rows; ++row) {
        // A row of another class, such as the product row, makes the cast null and counts as
        // having no button.
        auto cell = std::dynamic_pointer_cast<RVOrderDetailCell>(cellAt(*table, 3, row));
        auto button = cell ? cell->payButton.lock() : nullptr;
        EXPECT_FALSE(button && ui::isShown(*button)) << row;
    }
}

TEST_F(OrderDetailTest, BeforeTheReplyTheBarShowsPaymentAndTheTableIsEmpty) {
    // Holds the reply back so that the screen can be examined while it waits. The screen is then
    // built by hand, because openDetail returns after the reply has been handled.
    server().inject(kDetailAction, devserver::Fault::delay(0.3));
    auto list = openList(2);
    auto service = list->service;
    // The detail takes the order to ask for from the service, so the order is set before the
    // screen is pushed.
    service->order = (*service->orderList)[0];
    auto detail = std::make_shared<RVOrderDetailVC>(service);
    navigation->pushViewController(detail, false);
    settle();
    EXPECT_EQ(detail->tableView.lock()->numberOfSections(), 0);
    EXPECT_TRUE(stepIs(*detail->stepView, 1, kOrangeRgb));
    finish();
    EXPECT_EQ(detail->tableView.lock()->numberOfSections(), 4);
}

TEST_F(OrderDetailTest, TheBarColoursOneStepAtMost) {
    RVStepFollow bar(kit::Rect(0, 8, 375, 23));
    // The index counts from 1 and the pictures from 0: index 2 colours step 1, and index 0 colours
    // none. An index past the last step leaves the whole bar blue. One bar goes through all the
    // values, so a step left orange by the index before would show up.
    for (std::uint64_t index = 0; index <= 5; ++index) {
        bar.setIndexTag(index);
        for (int step = 0; step < RVStepFollow::kSteps; ++step) {
            const bool current = index >= 1 && index - 1 == static_cast<std::uint64_t>(step);
            EXPECT_TRUE(stepIs(bar, step, current ? kOrangeRgb : kBlue)) << index << " step " << step;
        }
    }
}

TEST_F(OrderDetailTest, AFailedLoadOffersARetry) {
    // The dropped connection uses up the fault, so the retry further down reaches a working
    // server.
    failOnce(kDetailAction);
    auto detail = openDetail("700002");
    ASSERT_TRUE(detail);
    auto retry = detail->view()->viewWithTag(RVLoadingFailedView::kTag);
    ASSERT_TRUE(retry);
    EXPECT_EQ(detail->tableView.lock()->numberOfSections(), 0);
    EXPECT_TRUE(ui::tap(retry));
    finish();
    EXPECT_EQ(detail->tableView.lock()->numberOfSections(), 4);

    // Offline, the load stops before it sends anything and shows an alert. The log is cleared
    // first because the two earlier loads are in it, and settle is enough as no reply is due.
    sys::Reachability::setOverride(false);
    server().clearRequests();
    detail->loadData();
    settle();
    EXPECT_TRUE(requestsTo(kDetailAction).empty());
    ASSERT_EQ(ui::alerts().size(), 1u);
    EXPECT_EQ(ui::alerts()[0]->message(), "当前暂无网络");
}

TEST_F(OrderDetailTest, TheProductRowOpensTheScreenOfItsClass) {
    auto detail = openDetail("700002");
    ASSERT_TRUE(detail);
    struct Case {
        const char* travelClass;
        const char* opens;  // "special", "自由行" or "跟团游"
    };
    // The class is compared as a whole: 15 opens 自由行 but 150, which merely starts with it, opens
    // 跟团游, as does an empty class.
    for (const Case& c :
         {Case{"41", "special"}, Case{"15", "自由行"}, Case{"16", "自由行"}, Case{"29", "自由行"},
          Case{"", "跟团游"}, Case{"12", "跟团游"}, Case{"150", "跟团游"}}) {
        SCOPED_TRACE(c.travelClass);
        // Written into the loaded order itself, and again in each round, because going back
        // reloads the order and brings the server's values with it.
        detail->service->orderDetail->RavoTravelClassID = c.travelClass;
        detail->service->orderDetail->ProductID = "10021";
        ASSERT_TRUE(ui::tap(cellAt(*detail->tableView.lock(), 3, 2)));
        finish();
        if (std::string(c.opens) == "special") {
            auto special = std::dynamic_pointer_cast<RVSSProductDetailVC>(top());
            ASSERT_TRUE(special);
            EXPECT_EQ(special->pdservice->productId, "10021");
            EXPECT_TRUE(special->hidesBottomBarWhenPushed());
        } else {
            auto product = std::dynamic_pointer_cast<DetailScreen>(top());
            ASSERT_TRUE(product);
            EXPECT_EQ(product->service->productId, "10021");
            EXPECT_EQ(product->service->ravoProductClassId, c.opens);
            EXPECT_EQ(product->GAStr, "我的->订单详情->产品页");
            EXPECT_FALSE(product->hidesBottomBarWhenPushed());
        }
        // Shown again, the detail loads the order again.
        navigation->popViewController(false);
        // The reload must be over before the next round writes its class, or the late reply would
        // overwrite it.
        finish();
    }
    // Any other row only deselects.
    ASSERT_TRUE(ui::tap(cellAt(*detail->tableView.lock(), 3, 0)));
    finish();
    EXPECT_EQ(top(), detail);
}

TEST_F(OrderDetailTest, TheCallButtonDialsOnAPhoneOnly) {
    auto detail = openDetail("700002");
    ASSERT_TRUE(detail);
    for (const bool phone : {true, false}) {
        auto facts = sys::Device::facts();
        facts.model = phone ? "iPhone" : "iPad";
        sys::Device::setFacts(facts);
        // Forgets the URL opened in the phone round, so that the iPad round can expect an empty
        // record.
        kit::URLOpener::shared().reset();
        ASSERT_TRUE(ui::tap(detail->PhoneButton));
        // Time passes so that the choice with the number is on screen before it is tapped, and
        // again after the tap for what follows it.
        advance(0.3);
        settle();
        ASSERT_TRUE(ui::tapText("拨打电话（400-000-0000）"));
        advance(0.3);
        settle();
        const auto& opened = kit::URLOpener::shared().openedURLs();
        if (phone) {
            // The number is dialled without the hyphens it is shown with.
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].absoluteString(), "tel://4000000000");
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(ui::alerts().size(), 1u);
            EXPECT_EQ(ui::alerts()[0]->title(), "客服电话为: 400-000-0000");
        }
    }
}

// Shown again, or with the app back in front (from a payment channel's app, say), the detail asks
// the server: an order paid meanwhile no longer offers "立即支付".
TEST_F(OrderDetailTest, TheOrderIsLoadedAgainWhenItShowsAgainOrTheAppComesBack) {
    auto detail = openDetail("700002");
    ASSERT_TRUE(detail);
    // Reads the status row's button afresh at each call, since a reload may have changed or
    // replaced the cell. A hidden button gives an empty title.
    auto action = [&] {
        auto cell = std::dynamic_pointer_cast<RVOrderDetailCell>(cellAt(*detail->tableView.lock(), 3, 1));
        auto button = cell ? cell->payButton.lock() : nullptr;
        return button && ui::isShown(*button) ? button->currentTitle() : std::string();
    };
    EXPECT_EQ(action(), "立即支付");
    // Kept to show that a reload replaces the texts: if it appended them, the count would grow
    // with each load.
    const auto rows = detail->detaillList.size();
    server().clearRequests();
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    finish();
    EXPECT_TRUE(requestsTo(kDetailAction).empty());
    navigation->popViewController(false);
    finish();
    EXPECT_EQ(requestsTo(kDetailAction).size(), 1u);
    EXPECT_EQ(detail->detaillList.size(), rows);

    // The payment goes straight to the server, so the app still holds the unpaid order until it
    // asks again.
    payOnServer("700002");
    // Notifications are matched by the exact text of their name, so this spelling has to stay
    // equal to the one the screen observes.
    sys::NotificationCenter::defaultCenter().post("appDidBecomeAcive");
    finish();
    // Counted since the log was cleared: one load from the pop and one from the app's return.
    EXPECT_EQ(requestsTo(kDetailAction).size(), 2u);
    EXPECT_EQ(detail->service->orderDetail->OrderStatus, "已付款");
    EXPECT_NE(action(), "立即支付");
    // Not on screen: nothing is asked.
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    finish();
    sys::NotificationCenter::defaultCenter().post("appDidBecomeAcive");
    finish();
    EXPECT_EQ(requestsTo(kDetailAction).size(), 2u);
}

TEST_F(OrderDetailTest, CancelOpensTheReasonsOnTheSameService) {
    auto detail = openDetail("700001");
    ASSERT_TRUE(detail);
    auto cell = std::dynamic_pointer_cast<RVOrderDetailCell>(cellAt(*detail->tableView.lock(), 3, 0));
    ASSERT_TRUE(cell);
    auto button = cell->payButton.lock();
    ASSERT_TRUE(ui::isShown(*button));
    EXPECT_EQ(button->currentTitle(), "取消订单");
    ASSERT_TRUE(ui::tap(button));
    finish();
    auto cancel = std::dynamic_pointer_cast<RVCanCelOrderVC>(top());
    ASSERT_TRUE(cancel);
    // The same object, not an equal one: both screens then work on one current order.
    EXPECT_EQ(cancel->service, detail->service);
    EXPECT_EQ(cancel->GAStr, "我的->订单详情->取消订单");
}

}  // namespace
}  // namespace ravo::test
