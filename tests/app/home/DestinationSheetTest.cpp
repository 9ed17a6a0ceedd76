// The destination sheet over a list page: the query's place in the groups, picks, and closes.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ListPageTest.h"
#include "api/RVHomeService.h"
#include "foundation/ColorHelpers.h"
#include "home/ListSheetCell.h"
#include "home/RVDestinationPicker.h"
#include "home/RVListPageVC.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "support/UiDriver.h"
#include "sys/UserDefaults.h"

namespace ravo::test {
namespace {

// Opens the destination sheet of a real list page and checks what it writes to the shared query
// and what it passes to its callback. The left table lists the groups and the right one the
// entries of the selected group.
class DestinationSheetTest : public ListPageTest {
protected:
    void SetUp() override {
        ListPageTest::SetUp();
        // Marks the one-time price hint as already shown. On an outbound page it would otherwise
        // cover the screen, and taps meant for the sheet would land on it.
        sys::UserDefaults::standard().setBool("vurevEverLaunched", true);
    }

    // The list's destination sheet, shown with a callback that records what it hands over.
    std::shared_ptr<RVDestinationPicker> openSheet(const RVListPgeModel& query) {
        // The page is kept in the fixture so that it outlives this helper; its sheets leave the
        // window together with it.
        page = openList(query);
        auto sheet = page->destinationPicker;
        sheet->showWithOnClick([this](const std::optional<std::string>& text) { received.push_back(text); });
        settle();
        return sheet;
    }

    // Returns null when the row has no cell or one of another type. The table itself must still be
    // alive, as the lock is not checked.
    static std::shared_ptr<ListSheetCell> cell(const std::weak_ptr<kit::TableView>& table, int row) {
        return std::dynamic_pointer_cast<ListSheetCell>(table.lock()->cellForRowAtIndexPath({0, row}));
    }

    static std::vector<std::string> ticked(const std::weak_ptr<kit::TableView>& weakTable) {
        std::vector<std::string> texts;
        auto table = weakTable.lock();
        // The visible cells are read after a layout pass so that they match the table's current
        // data. A ticked row that is scrolled out of view is not found.
        table->layoutIfNeeded();
        for (const auto& visible : table->visibleCells()) {
            auto row = std::dynamic_pointer_cast<ListSheetCell>(visible);
            if (row && !row->tick->isHidden()) texts.push_back(row->textLabel()->text());
        }
        return texts;
    }

    std::shared_ptr<RVListPageVC> page;
    std::vector<std::optional<std::string>> received;
};

TEST_F(DestinationSheetTest, TheQuerysGroupAndEntryAreSelectedAndItsKeywordCopied) {
    RVListPgeModel query = cruiseQuery();
    query.destination = "公主邮轮";
    auto sheet = openSheet(query);
    EXPECT_EQ(sheet->arrayWithData.size(), 6u);
    EXPECT_EQ(sheet->selectIndex, 0u);
    EXPECT_EQ(sheet->rightSelectIndex, 5u);
    EXPECT_EQ(service->listPageModel.searchStr, "公主邮轮");
    EXPECT_EQ(ticked(sheet->tableViewRight), std::vector<std::string>{"公主邮轮"});
    auto right = sheet->tableViewRight.lock();
    // The selected entry is scrolled to the top: entry 5 at 44 points a row gives an offset of
    // 220, or the table's largest offset when the list is too short for that.
    EXPECT_EQ(right->contentOffset().y, std::min(5 * 44.0, right->maximumContentOffset().y));
    EXPECT_EQ(cell(sheet->tableViewLeft, 0)->backgroundColor(), gfx::Color::whiteColor());
    EXPECT_EQ(cell(sheet->tableViewLeft, 1)->backgroundColor(), ColorRGBWithString("#eeeeee"));
    const kit::Rect screen = kit::Screen::bounds();
    // The sheet is 308 points high and starts 358 above the bottom of the screen, so 50 points
    // below it stay free.
    EXPECT_EQ(sheet->frame(), kit::Rect(0, screen.height() - 358, screen.width(), 308));
}

TEST_F(DestinationSheetTest, AnotherGroupChangesNoQueryField) {
    auto sheet = openSheet(cruiseQuery());
    // A copy, not a reference, so that it still holds the old values after the tap.
    const RVListPgeModel before = service->listPageModel;
    ASSERT_TRUE(ui::tap(cell(sheet->tableViewLeft, 1)));
    settle();
    EXPECT_EQ(sheet->selectIndex, 1u);
    EXPECT_EQ(sheet->tableViewRight.lock()->numberOfRowsInSection(0), 4);
    // The query's entry belongs to the first group, so none of the four entries now listed carries
    // the tick.
    EXPECT_TRUE(ticked(sheet->tableViewRight).empty());
    EXPECT_EQ(service->listPageModel.destination, before.destination);
    EXPECT_EQ(service->listPageModel.preDestination, before.preDestination);
    EXPECT_TRUE(received.empty());
}

TEST_F(DestinationSheetTest, PicksHandOnTheKeywordOrForTheWholeGroupItsName) {
    auto sheet = openSheet(outboundQuery("日韩", "东京"));
    ASSERT_TRUE(ui::tap(cell(sheet->tableViewLeft, 1)));
    settle();
    // Choosing the whole group stores "全部" as the destination and the group's name as its parent,
    // while the callback receives the group's name "东南亚".
    ASSERT_TRUE(ui::tapText("全部"));  // keyword "不限"
    EXPECT_FALSE(sheet->showState);
    EXPECT_EQ(service->listPageModel.preDestination, "东南亚");
    EXPECT_EQ(service->listPageModel.destination, "全部");

    sheet->showWithOnClick([this](const std::optional<std::string>& text) { received.push_back(text); });
    settle();
    // No group is tapped this time: the sheet reopens on the group stored by the last pick, so its
    // entries are listed at once.
    ASSERT_TRUE(ui::tapText("曼谷"));
    EXPECT_EQ(service->listPageModel.destination, "曼谷");

    sheet->showWithOnClick([this](const std::optional<std::string>& text) { received.push_back(text); });
    settle();
    // A tap above the sheet closes it without a choice. The query keeps "曼谷", but the callback
    // still runs and receives an empty text, the third one recorded.
    ui::tapAt({kit::Screen::bounds().midX(), 100});
    EXPECT_EQ(service->listPageModel.destination, "曼谷");
    EXPECT_EQ(received, (std::vector<std::optional<std::string>>{"东南亚", "曼谷", ""}));
}

TEST_F(DestinationSheetTest, AFailedRequestLeavesTheGroupsAsTheyAre) {
    // The fault has to be in place before the page opens, since the groups are requested while it
    // opens. The tables must then simply stay empty.
    server().inject(kDestinationAction, devserver::Fault::httpStatus(500), 1, 0);
    auto sheet = openSheet(cruiseQuery());
    EXPECT_TRUE(sheet->arrayWithData.empty());
    EXPECT_EQ(sheet->tableViewLeft.lock()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(sheet->tableViewRight.lock()->numberOfRowsInSection(0), 0);
}

}  // namespace
}  // namespace ravo::test
