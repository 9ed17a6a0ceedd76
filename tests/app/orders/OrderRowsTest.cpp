// The rows of the order screens: the order-list row, the detail rows' button table and the
// product row.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "api/RVMyHomeService.h"
#include "foundation/TextHelpers.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "model/RVOrderList.h"
#include "orders/OrderScenes.h"
#include "orders/RVOrderDetailCell.h"
#include "orders/RVOrderListCell.h"
#include "orders/RVProductOrderCell.h"
#include "support/UiTest.h"

namespace ravo::test {
namespace {

class OrderRowsTest : public UiTest {
protected:
    // The scenes are registered after the base is ready and before a test body creates its first
    // cell.
    void SetUp() override {
        UiTest::SetUp();
        registerOrderScenes();
    }
};

// What the user sees of a button. The title counts only while the button is visible, so a hidden
// one is {false, ""} whatever title it still holds.
struct Shown {
    bool visible;
    std::string title;
    bool operator==(const Shown&) const = default;
};

// The cell holds its button weakly, so the cell has to outlive this call.
Shown buttonOf(RVOrderDetailCell& cell) {
    auto button = cell.payButton.lock();
    return {!button->isHidden(), button->isHidden() ? std::string() : button->currentTitle()};
}

TEST_F(OrderRowsTest, TheOrderDecidesTheDetailRowsButton) {
    struct Case {
        const char* name;
        // Filled in this order by the cases below. An absent value is not the same as "N" or "0":
        // the case with no fields at all still offers payment.
        std::optional<std::string> canComment, canCancel, status, process, due;
        std::vector<std::string> subOrderFlags;
        Shown codeRow, statusRow;
    };
    // The rules in order of weight: process 3 hides both buttons; CanComment gives 点评 alone; a
    // cancellable or intention order gets 取消订单 and 完善信息, even with 11998.00 due. After these, 立即支付
    // appears unless the amount reads zero and no sub-order is unpaid: with 0 due, flags 1 and 0
    // still pay, while 1 and 1 do not.
    const std::vector<Case> cases = {
        {"comment wins over cancel", "Y", "Y", "待点评", "4", "0.00", {}, {true, "点评"}, {false, ""}},
        {"cancellable", "N", "Y", "待付款", "2", "11998.00", {}, {true, "取消订单"}, {true, "完善信息"}},
        {"intention order", "N", "N", "意向订单", "1", "0", {}, {true, "取消订单"}, {true, "完善信息"}},
        {"money due pays", "N", "N", "待付款", "2", "11998.00", {}, {false, ""}, {true, "立即支付"}},
        {"an unpaid part pays", "N", "N", "待付款", "2", "0", {"1", "0"}, {false, ""}, {true, "立即支付"}},
        {"commented owes nothing", "N", "N", "已点评", "4", "0.00", {"1", "1"}, {false, ""}, {false, ""}},
        {"cancelled owes nothing", "N", "N", "已取消", "0", "0.00", {}, {false, ""}, {false, ""}},
        // Only an amount that reads zero says nothing is owed.
        {"no amount may be owed",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         {},
         {false, ""},
         {true, "立即支付"}},
        {"an unreadable amount may be owed",
         "N",
         "N",
         "待付款",
         "2",
         "待定",
         {},
         {false, ""},
         {true, "立即支付"}},
        {"travelling hides all", "Y", "Y", "意向订单", "3", "100", {}, {false, ""}, {false, ""}},
    };
    // One service for all the cases; its order is replaced each time, and the cells read it from
    // there.
    auto service = std::make_shared<RVMyHomeService>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RVOrderDetail detail;
        detail.CanComment = c.canComment;
        detail.CanCancel = c.canCancel;
        detail.OrderStatus = c.status;
        detail.OrderProcess = c.process;
        detail.PrepayMent = c.due;
        for (const std::string& flag : c.subOrderFlags) {
            RVOrderSonList sub;
            // The flag is kept as a JSON value, here a JSON string.
            sub.OrderStatusFlg = std::make_shared<const nlohmann::json>(flag);
            detail.OrderSonList.push_back(sub);
        }
        service->orderDetail = detail;
        // A new cell for each path, so no button state carries over from one row to the next. The
        // callback is empty because nothing is tapped.
        auto row = [&](int section, int index) {
            auto cell = RVOrderDetailCell::create();
            cell->setDataSourceWithTextString("x", {}, service, kit::IndexPath{section, index});
            return buttonOf(*cell);
        };
        EXPECT_EQ(row(3, 0), c.codeRow);
        EXPECT_EQ(row(3, 1), c.statusRow);
        // The contact rows and the later order rows never carry a button.
        for (const kit::IndexPath path : {kit::IndexPath{1, 0}, kit::IndexPath{1, 1}, kit::IndexPath{3, 3}})
            EXPECT_FALSE(row(path.section, path.row).visible);
    }
}

TEST_F(OrderRowsTest, TheButtonReportsItsTitleOrItsSection) {
    auto service = std::make_shared<RVMyHomeService>();
    RVOrderDetail detail;
    // The only field set, and enough to give the status row its 完善信息 button.
    detail.CanCancel = "Y";
    service->orderDetail = detail;
    auto cell = RVOrderDetailCell::create();
    std::vector<std::string> titles;
    cell->setDataSourceWithTextString(
        "x", [&](const std::string& title) { titles.push_back(title); }, service, kit::IndexPath{3, 1});
    cell->ClickPayButton();
    EXPECT_EQ(titles, std::vector<std::string>{"完善信息"});

    // A sub-order row reports its section, whatever its row.
    std::vector<long> sections;
    auto sub = RVOrderDetailCell::create();
    // The second way to set up the cell: the callback gets a number instead of a title. Path {4,
    // 2} reports 4.
    sub->setDataSourceWithButtonBlock([&](long section) { sections.push_back(section); },
                                      kit::IndexPath{4, 2});
    EXPECT_FALSE(sub->bottomView.lock()->isHidden());
    sub->ClickPayButton();
    EXPECT_EQ(sections, std::vector<long>{4});
}

TEST_F(OrderRowsTest, TheProductRowKeepsItsPlaceWhenReused) {
    auto cell = RVProductOrderCell::create();
    std::optional<kit::Rect> first;
    for (int i = 0; i < 3; ++i) {
        // One cell is set up three times, with the flag on in the middle round. A place worked out
        // from the label's current frame would drift a little further each time.
        cell->setDatasoureName("歌诗达邮轮欧洲9晚10天", i == 1);
        const kit::Rect frame = cell->proNameLable.lock()->frame();
        if (!first) first = frame;
        EXPECT_EQ(frame, *first) << "configuration " << i;
    }
    // The label starts 5 points left of its layout place and ends 15 short of the screen's width,
    // so at 360 on a screen 375 wide.
    EXPECT_EQ(first->x(), cell->nameLayoutFrame.x() - 5);
    EXPECT_EQ(first->maxX(), kit::Screen::applicationFrame().width() - 15);
}

TEST_F(OrderRowsTest, TheListRowCutsANameToTwoLines) {
    auto cell = RVOrderListCell::create();
    auto name = cell->orderNameLabel.lock();
    const gfx::Font font = name->font();
    // Measured in a box too large to wrap in, so this is the height of a single line.
    const double line = sizeofWithFont("a", font, {1e9, 1e9}).height;
    // Must equal the width the row itself measures with, or the names below would break at other
    // places than in the cell.
    const double width = cell->bounds().width() - 135;
    // Grows by one character while the next still fits in two lines, so it ends as the longest
    // such name for the font and width in use, with no length fixed here.
    std::string twoLines = "歌诗达邮轮";
    while (sizeofWithFont(twoLines + "海", font, {width, 1e9}).height <= 2 * line) twoLines += "海";
    const std::string threeLines = twoLines + "大西洋号日韩航线";

    RVOrderList order;
    order.OrderCode = "RV1";
    order.OrderType = "待付款";
    order.OrderTotal = "5299.00";
    order.ProductName = twoLines;
    cell->setDataSource(order);
    const kit::Rect measured = name->frame();
    EXPECT_EQ(measured.height(), sizeofWithFont(twoLines, font, {width, 1e9}).height);
    EXPECT_EQ(cell->orderIdLabel.lock()->text(), "订单编号:RV1");
    EXPECT_EQ(cell->orderStateLabel.lock()->text(), "订单状态:待付款");
    EXPECT_TRUE(cell->IsOrvexProductImageView.lock()->isHidden());

    order.ProductName = threeLines;
    cell->setDataSource(order);
    // A name that is too long gets two lines and 5 points more: with a line of 20 points, 45.
    EXPECT_EQ(name->frame().height(), 2 * line + 5);
    // A reused row places its name as a new one does: from the badge's place to 5 points short
    // of the screen's edge.
    cell->setDataSource(order);
    EXPECT_EQ(name->frame().x(), cell->IsOrvexProductImageView.lock()->frame().x());
    EXPECT_EQ(name->frame().maxX(), kit::Screen::applicationFrame().width() - 5);
    // The picture below hangs on the name's lower edge, so it moves with the name's height.
    EXPECT_EQ(cell->searchMoreImageView.lock()->frame().y(), name->frame().maxY() + 5);
}

}  // namespace
}  // namespace ravo::test
