// The filter and sort sheets on their own: what they write into the query, what they show and
// what they hand to their owner.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "api/RVHomeService.h"
#include "home/ListSheetCell.h"
#include "home/RVListPagePicker.h"
#include "home/RVListPageSortPicker.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/NotificationCenter.h"

namespace ravo::test {
namespace {

RVDestinationClass group(const std::string& name, const std::vector<std::string>& keywords) {
    // Starts from an explicit empty array, so a group without keywords carries an empty list
    // rather than a JSON null.
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& keyword : keywords) entries.push_back({{"MobileSearchKeyWord", keyword}});
    return RVDestinationClass::destinationClassWithDic({{"NavLinkName", name}, {"DestinationDTO", entries}});
}

// Common ground for both sheets: nibs registered, a window to show in, and one service. The sheets
// write their choices into service->listPageModel, which is where the tests look for them. Each
// test gets its own fixture object, so the query starts with default values.
class ListSheetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RVListPagePicker::registerNib();
        RVListPageSortPicker::registerNib();
        window();
        settle();
    }

    // The texts of a table's rows whose tick (or, for `markers`, marker) shows.
    static std::vector<std::string> marked(const std::weak_ptr<kit::TableView>& weakTable,
                                           bool markers = false) {
        std::vector<std::string> texts;
        auto table = weakTable.lock();
        // Lays the table out first so that the cells asked for below reflect its current rows.
        table->layoutIfNeeded();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell = std::dynamic_pointer_cast<ListSheetCell>(table->cellForRowAtIndexPath({0, row}));
            // A row without a cell of this type is passed over, so the result covers the rows the
            // table can hand out a cell for.
            if (!cell) continue;
            const auto& image = markers ? cell->marker : cell->tick;
            if (image && !image->isHidden()) texts.push_back(cell->textLabel()->text());
        }
        return texts;
    }

    // Hits the middle of the screen 100 points from the top, above the sheets, which sit at the
    // bottom.
    void tapBackdrop() { ui::tapAt({kit::Screen::bounds().midX(), 100}); }

    std::shared_ptr<RVHomeService> service = std::make_shared<RVHomeService>();
};

class FilterSheetTest : public ListSheetTest {
protected:
    void SetUp() override {
        ListSheetTest::SetUp();
        sheet = RVListPagePicker::initWithService(service);
        // Keeps an absent message as an entry of its own. That lets a test tell a close without a
        // choice, which adds nullopt, from no call at all, which leaves the vector empty.
        sheet->showWithOnClick(
            [this](const std::optional<std::string>& message) { received.push_back(message); });
        settle();
    }

    void select(const std::weak_ptr<kit::TableView>& weakTable, int row) {
        auto table = weakTable.lock();
        table->layoutIfNeeded();
        auto cell = table->cellForRowAtIndexPath({0, row});
        // A fatal assertion leaves this helper but not the test that called it, so later checks in
        // that test still run.
        ASSERT_TRUE(cell);
        ASSERT_TRUE(ui::tap(cell));
    }

    std::shared_ptr<RVListPagePicker> sheet;
    std::vector<std::optional<std::string>> received;
};

// Two kinds of sign are checked: a marker on the left for a category that limits the query, and a
// tick on the right for the chosen value. Without any limit the left shows no marker, while the
// right ticks "不限".
TEST_F(FilterSheetTest, AFreshQueryMarksNothingAndTicksNoLimit) {
    EXPECT_EQ(sheet->arrayLeft, (std::vector<std::string>{"旅游天数", "价格区间", "出行日期"}));
    EXPECT_TRUE(marked(sheet->tableViewLeft, true).empty());
    EXPECT_EQ(marked(sheet->tableViewRight), std::vector<std::string>{"不限"});
    select(sheet->tableViewLeft, 1);
    // The right column follows a tap on the left only after a short delay, so the clock has to
    // move before its rows are counted.
    advance(0.2);
    settle();
    EXPECT_EQ(sheet->tableViewRight.lock()->numberOfRowsInSection(0), 7);
    EXPECT_EQ(marked(sheet->tableViewRight), std::vector<std::string>{"不限"});
}

TEST_F(FilterSheetTest, AChoiceGoesIntoTheQueryAtOnceAndShowsAMomentLater) {
    select(sheet->tableViewRight, 2);
    // The row number is the stored ID: row 2 gives dayRangeID 2, shown as "3-5天", and row 0 is
    // "不限".
    EXPECT_EQ(service->listPageModel.dayRangeID, 2u);
    // The old tick is still there because the table is refreshed later than the query is written.
    EXPECT_EQ(marked(sheet->tableViewRight), std::vector<std::string>{"不限"});
    advance(0.2);
    settle();
    EXPECT_EQ(marked(sheet->tableViewRight), std::vector<std::string>{"3-5天"});
    EXPECT_EQ(marked(sheet->tableViewLeft, true), std::vector<std::string>{"旅游天数"});

    // Closed by the backdrop: the choice stays, the owner hears nothing.
    tapBackdrop();
    EXPECT_FALSE(sheet->showState);
    EXPECT_EQ(service->listPageModel.dayRangeID, 2u);
    // The callback does run on a backdrop close, but with nullopt in place of a message.
    EXPECT_EQ(received, std::vector<std::optional<std::string>>{std::nullopt});
}

TEST_F(FilterSheetTest, ConfirmHandsOverAndTheOwnersCloseDoesNot) {
    ASSERT_TRUE(ui::tapText("确定"));
    EXPECT_FALSE(sheet->showState);
    // Confirming has closed the sheet, so it is shown again before the second way of closing is
    // tried.
    sheet->showWithOnClick(
        [this](const std::optional<std::string>& message) { received.push_back(message); });
    sheet->hiden(std::nullopt);
    // Confirming passes the fixed text "dd"; hiden passes on the nullopt it was given.
    EXPECT_EQ(received, (std::vector<std::optional<std::string>>{"dd", std::nullopt}));
}

TEST_F(FilterSheetTest, ResetClearsEveryCriterionAndStaysOpen) {
    // A reference into the service's model, so the checks after the reset see what the sheet wrote
    // there.
    auto& query = service->listPageModel;
    query.dayRangeID = 3;
    query.priceRangeID = 4;
    query.goDateCondition = "2015年7月";
    query.searchKeyword = "三亚";
    // The fields were set behind the sheet's back, so it has to be told to read them again. The
    // keyword "三亚" marks nothing here because no suggested group has been loaded.
    sheet->reload();
    EXPECT_EQ(marked(sheet->tableViewLeft, true),
              (std::vector<std::string>{"旅游天数", "价格区间", "出行日期"}));
    ASSERT_TRUE(ui::tapText("重置"));
    EXPECT_TRUE(sheet->showState);
    // Resetting is not handing over: the sheet stays open and the owner's callback is not run.
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(query.dayRangeID, 0u);
    EXPECT_EQ(query.priceRangeID, 0u);
    EXPECT_FALSE(query.goDateCondition.has_value());
    EXPECT_FALSE(query.searchKeyword.has_value());
    settle();
    EXPECT_TRUE(marked(sheet->tableViewLeft, true).empty());
    EXPECT_EQ(marked(sheet->tableViewRight), std::vector<std::string>{"不限"});

    // The date is kept as text, so "不限" written out must count as no limit, just like an absent
    // value.
    query.goDateCondition = "不限";
    sheet->reload();
    EXPECT_TRUE(marked(sheet->tableViewLeft, true).empty());
}

TEST_F(FilterSheetTest, SuggestedGroupsWithoutAFirstKeywordAreLeftOut) {
    // "空组" has no entries and "无词" starts with an empty keyword, so both are dropped, the second
    // in spite of its "厦门". The two remaining groups follow the three fixed categories and take
    // indexes 3 and 4.
    service->listPageModel.arrWithDestinationClass =
        std::vector<RVDestinationClass>{group("空组", {}), group("无词", {"", "厦门"}),
                                        group("热门目的地", {"三亚", "东京"}), group("主题玩法", {"亲子"})};
    // The sheet rebuilds its columns when this notification arrives; changing the model alone does
    // not announce the new groups.
    sys::NotificationCenter::defaultCenter().post("listPagePickertLoadSuccess");
    EXPECT_EQ(sheet->arrayLeft,
              (std::vector<std::string>{"旅游天数", "价格区间", "出行日期", "热门目的地", "主题玩法"}));
    ASSERT_EQ(sheet->arrRight.size(), 5u);
    EXPECT_EQ(sheet->arrRight[3], (std::vector<std::string>{"三亚", "东京"}));

    select(sheet->tableViewLeft, 3);
    advance(0.2);
    settle();
    // Suggested groups have no "不限" row in front, so row 1 is the second keyword, "东京".
    select(sheet->tableViewRight, 1);
    EXPECT_EQ(service->listPageModel.searchKeyword, "东京");
    advance(0.2);
    settle();
    EXPECT_EQ(marked(sheet->tableViewRight), std::vector<std::string>{"东京"});
    EXPECT_EQ(marked(sheet->tableViewLeft, true), std::vector<std::string>{"热门目的地"});

    // Fewer groups while a vanished one is selected: its choices are gone.
    select(sheet->tableViewLeft, 4);
    advance(0.2);
    service->listPageModel.arrWithDestinationClass =
        std::vector<RVDestinationClass>{group("热门目的地", {"三亚"})};
    sys::NotificationCenter::defaultCenter().post("listPagePickertLoadSuccess");
    // The selection stays at 4 although the left column now ends at index 3. The right table
    // therefore has to answer an index past the end with zero rows instead of reading its choices
    // there.
    EXPECT_EQ(sheet->selectIndex, 4u);
    EXPECT_EQ(sheet->tableViewRight.lock()->numberOfRowsInSection(0), 0);
}

class SortSheetTest : public ListSheetTest {
protected:
    void SetUp() override {
        ListSheetTest::SetUp();
        sheet = RVListPageSortPicker::initWithService(service);
        open();
    }

    void TearDown() override {
        // Hiding leaves the sheet in its container, as the last test shows, so it is discarded
        // explicitly before the base class takes the surroundings down.
        sheet->discard();
        ListSheetTest::TearDown();
    }

    // Used for the first showing and for each later one, since a choice or a backdrop tap closes
    // the sheet. The callback is passed anew each time.
    void open() {
        sheet->showWithOnClick([this](std::optional<long> row) { received.push_back(row); });
        settle();
    }

    std::shared_ptr<RVListPageSortPicker> sheet;
    std::vector<std::optional<long>> received;
};

TEST_F(SortSheetTest, AChoiceWritesItsCodeClosesAndHandsOverTheRow) {
    EXPECT_EQ(marked(sheet->myTableView), std::vector<std::string>{"按推荐热门排序"});
    ASSERT_TRUE(ui::tapText("价格从高到低"));
    // The query stores a code and the owner receives the row: "价格从高到低" is row 2 with code 5, and
    // "销量从低到高" is row 4 with code 6.
    EXPECT_EQ(service->listPageModel.orderBy, 5u);
    EXPECT_FALSE(sheet->showState);
    open();
    EXPECT_EQ(marked(sheet->myTableView), std::vector<std::string>{"价格从高到低"});
    ASSERT_TRUE(ui::tapText("销量从低到高"));
    EXPECT_EQ(service->listPageModel.orderBy, 6u);

    open();
    tapBackdrop();
    open();
    sheet->hideWithMessage(std::nullopt);
    // Neither the backdrop nor hideWithMessage(nullopt) touches the order chosen before.
    EXPECT_EQ(service->listPageModel.orderBy, 6u);
    // One entry for each close: two chosen rows, then an absent row for the backdrop and another
    // for the direct hide.
    EXPECT_EQ(received, (std::vector<std::optional<long>>{2, 4, std::nullopt, std::nullopt}));
}

TEST_F(SortSheetTest, CodesOfTheRows) {
    // The list starts at row -1, hence the shift by one in the lookup. Rows 0 to 4 give 1, 2, 5, 3
    // and 6, while -1 and 5 lie outside the sheet and give 0.
    const std::vector<int> codes = {0, 1, 2, 5, 3, 6, 0};
    for (long row = -1; row <= 5; ++row) EXPECT_EQ(RVListPageSortPicker::formatWithNum(row), codes[row + 1]);
    // No row has code 4, so a query holding it leaves every row unticked rather than falling back
    // to the first.
    service->listPageModel.orderBy = 4;
    open();
    EXPECT_TRUE(marked(sheet->myTableView).empty());
}

TEST_F(SortSheetTest, TheSheetStopsAboveTheBottomBarAndTheBackdropLeavesItUncovered) {
    const kit::Rect screen = kit::Screen::bounds();
    // The sheet is 245 points high and ends 50 points above the screen's bottom edge. On a screen
    // 667 points high its top would be at 667 - 245 - 50 = 372.
    EXPECT_EQ(sheet->frame(), kit::Rect(0, screen.height() - 245 - 50, screen.width(), 245));
    const auto& container = sheet->container().subView();
    EXPECT_EQ(container->frame(), kit::Rect(0, 0, screen.width(), screen.height() - 50));
    EXPECT_EQ(container->alpha(), 1);
    sheet->hideWithMessage(std::nullopt);
    EXPECT_EQ(container->alpha(), 0);
    // A hidden sheet is parked at a fixed height that does not depend on the screen, and stays a
    // child of the now transparent container.
    EXPECT_EQ(sheet->frame().y(), 768);
    EXPECT_EQ(sheet->superview(), container);
}

}  // namespace
}  // namespace ravo::test
