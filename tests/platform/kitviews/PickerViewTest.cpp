/*
 * Exercises a wheel picker against a recording data source and delegate: which row views it asks
 * for, which rows it selects and when it reports them. A drag or tap changes the selected row at
 * once, but the delegate hears of it only after the wheel has settled, so tests check before and
 * after advancing time. Selection by code is silent, and a row asked for before it exists is
 * remembered until a reload provides it. Tests change the row counts in the shared data object and
 * then reload the picker.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/Label.h"
#include "kit/PickerView.h"
#include "kit/PickerViewDataSource.h"
#include "kit/PickerViewDelegate.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::PickerView;
using kit::Point;
using kit::Rect;
namespace ui = ravo::test::ui;

// Endless month and day wheels: 100 columns wide, rows of 30 showing labels.
class Wheels : public kit::PickerViewDataSource, public kit::PickerViewDelegate {
public:
    // One entry per component holding its row count. Changing its length changes the number of
    // components, which the picker notices on a reload.
    std::vector<int> rows{1300, 3200};
    // Counts requests, reused views included, so it measures all the work the picker causes.
    int viewsAsked = 0;
    std::vector<std::pair<int, int>> selected;  // (row, component)

    int numberOfComponentsInPickerView(PickerView&) override { return int(rows.size()); }
    // The component is not checked, so it must be below rows.size().
    int numberOfRowsInComponent(PickerView&, int component) override { return rows[std::size_t(component)]; }
    std::optional<double> widthForComponent(PickerView&, int) override { return 100; }
    std::optional<double> rowHeightForComponent(PickerView&, int) override { return 30; }
    std::shared_ptr<kit::View> viewForRow(PickerView&, int row, int component,
                                          const std::shared_ptr<kit::View>& reusing) override {
        ++viewsAsked;
        // A view handed back for reuse is kept if it is a label; null or another kind of view
        // leads to a new one.
        auto label = std::dynamic_pointer_cast<kit::Label>(reusing);
        if (!label) label = std::make_shared<kit::Label>();
        label->setFont(gfx::Font::boldSystemFont(12));
        // Set on reused labels too, as they still carry their former row. The text names component
        // and row, such as "1:1616", so a test can tell exactly which view it found.
        label->setText(std::to_string(component) + ":" + std::to_string(row));
        return label;
    }
    void didSelectRow(PickerView&, int row, int component) override { selected.emplace_back(row, component); }
};

class PickerViewTest : public ravo::test::UiTest {
protected:
    // Returned without settling, so a test can select rows before the first layout. Row counts
    // that differ from the default must be set before this call.
    std::shared_ptr<PickerView> picker() {
        auto view = std::make_shared<PickerView>(Rect(0, 300, 320, 216));
        view->setDataSource(wheels);
        view->setDelegate(wheels);
        window()->addSubview(view);
        return view;
    }
    // The middle of a component's band on screen: the wheels (100 + 5 + 100) are centred.
    static Point middle(int component) { return {57.5 + 50 + component * 105, 300 + 108}; }
    // Asks for the view of the selected row, so it fails to find a label when that row has not
    // been built.
    std::string shownInMiddle(PickerView& view, int component) {
        auto label = std::dynamic_pointer_cast<kit::Label>(
            view.viewForRow(view.selectedRowInComponent(component), component));
        return label ? label->text() : "";
    }
    std::shared_ptr<Wheels> wheels = std::make_shared<Wheels>();
};

TEST_F(PickerViewTest, LongWheelsMakeViewsOnlyForTheRowsThatShow) {
    auto view = picker();
    // Selected before the first layout, so a picker that built rows from 0 up to 650 would exceed
    // the limit below.
    view->selectRow(650, 0, false);
    view->selectRow(1616, 1, false);
    settle();
    EXPECT_EQ(view->numberOfRowsInComponent(0), 1300);
    EXPECT_EQ(view->numberOfRowsInComponent(1), 3200);
    EXPECT_EQ(view->rowSizeForComponent(1), (kit::Size{100, 30}));
    EXPECT_LE(wheels->viewsAsked, 2 * 9);  // 216 points show at most 9 rows of 30
    EXPECT_EQ(shownInMiddle(*view, 0), "0:650");
    EXPECT_EQ(shownInMiddle(*view, 1), "1:1616");
    auto row = view->viewForRow(650, 0);
    // The band is centred in the 216-point height, (216 - 30) / 2 = 93, and the first column
    // starts at (320 - 205) / 2 = 57.5.
    EXPECT_EQ(row->convertRect(row->bounds(), view.get()), Rect(57.5, 93, 100, 30)) << "in the middle band";
}

TEST_F(PickerViewTest, OnlyAWheelTheUserTurnedReportsAndOnlyWhenItStops) {
    auto view = picker();
    view->selectRow(650, 0, true);
    view->selectRow(10, 1, false);
    settle();
    // Leaves the animated selection time to finish, so a late report would be caught.
    advance(1);
    EXPECT_TRUE(wheels->selected.empty()) << "selecting by code never reports";

    ui::drag(middle(0), {0, -90});  // three rows on
    // 90 points over rows of 30 is three rows, 650 to 653. The row is already known here although
    // the report is still to come.
    EXPECT_EQ(view->selectedRowInComponent(0), 653);
    EXPECT_TRUE(wheels->selected.empty()) << "still turning";
    advance(kit::ScrollView::kSettleDuration);
    EXPECT_EQ(wheels->selected, (std::vector<std::pair<int, int>>{{653, 0}}));

    ui::tapAt({middle(1).x, middle(1).y + 60});  // two rows below the middle
    EXPECT_EQ(view->selectedRowInComponent(1), 12);
    advance(kit::ScrollView::kSettleDuration);
    EXPECT_EQ(wheels->selected.back(), std::make_pair(12, 1));
    EXPECT_EQ(shownInMiddle(*view, 1), "1:12");
}

TEST_F(PickerViewTest, SelectingByCodeWhileAWheelSettlesCancelsItsReport) {
    auto view = picker();
    settle();
    ui::drag(middle(0), {0, -60});
    // The drag has left a report for row 2 pending; this selection must cancel it, or the delegate
    // would be told of a row that is no longer chosen.
    view->selectRow(100, 0, false);
    advance(1);
    EXPECT_TRUE(wheels->selected.empty());
    EXPECT_EQ(view->selectedRowInComponent(0), 100);
}

TEST_F(PickerViewTest, AWheelDraggedPastItsEndsStopsOnTheEndRow) {
    wheels->rows = {5};
    auto view = picker();
    settle();
    // 400 points would be 13 rows on, but five rows end at index 4, and that end row is what gets
    // reported.
    ui::drag({160, 408}, {0, -400});  // the one wheel is centred
    advance(kit::ScrollView::kSettleDuration);
    EXPECT_EQ(view->selectedRowInComponent(0), 4);
    EXPECT_EQ(wheels->selected, (std::vector<std::pair<int, int>>{{4, 0}}));
}

TEST_F(PickerViewTest, ASelectedRowSurvivesReloadsWhileInRange) {
    wheels->rows = {0};
    auto view = picker();
    view->selectRow(3, 0, false);  // before the rows are there, as a list sheet does
    // -1 means no row can be selected now; the wish for row 3 is kept all the same.
    EXPECT_EQ(view->selectedRowInComponent(0), -1);
    wheels->rows = {5};
    view->reloadAllComponents();
    EXPECT_EQ(view->selectedRowInComponent(0), 3);
    // Two rows force the selection to 1, but the clamp does not overwrite the remembered 3, which
    // returns once there are eight rows.
    wheels->rows = {2};
    view->reloadComponent(0);
    EXPECT_EQ(view->selectedRowInComponent(0), 1) << "clamped to the rows there are";
    wheels->rows = {8};
    view->reloadComponent(0);
    EXPECT_EQ(view->selectedRowInComponent(0), 3);
    settle();
    EXPECT_EQ(shownInMiddle(*view, 0), "0:3");
    EXPECT_TRUE(wheels->selected.empty());
}

TEST_F(PickerViewTest, AComponentThatComesWithAReloadTakesTheRowSelectedForIt) {
    wheels->rows = {1300};  // one column while the day list is empty
    auto view = picker();
    EXPECT_EQ(view->numberOfComponents(), 1);
    view->selectRow(15, 1, false);
    // The component does not exist yet, so it has no selected row, yet 15 is kept for it.
    EXPECT_EQ(view->selectedRowInComponent(1), -1);
    wheels->rows = {1300, 31 * 100};
    // Reloading one component also has to read the number of components again, or the new column
    // would never appear.
    view->reloadComponent(1);
    EXPECT_EQ(view->numberOfComponents(), 2);
    EXPECT_EQ(view->selectedRowInComponent(1), 15);
}

// The departure-date row of the filter sheet: wheels inside a tall row of a list.
class DateRow : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    // Must be set before the table asks for cells, as row 0 hands it to the picker.
    std::shared_ptr<Wheels> wheels;
    // Null until the table builds row 0, and replaced if that row is built again.
    std::shared_ptr<PickerView> picker;
    int numberOfRowsInSection(kit::TableView&, int) override { return 3; }
    // The picker's top of 70 plus its height of 195.
    std::optional<double> heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) override { return 265; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView&, const kit::IndexPath& ip) override {
        auto cell = std::make_shared<kit::TableViewCell>();
        if (ip.row == 0) {
            picker = std::make_shared<PickerView>(Rect(0, 70, 320, 195));
            picker->setDataSource(wheels);
            picker->setDelegate(wheels);
            picker->selectRow(650, 0, false);
            cell->contentView()->addSubview(picker);
        }
        return cell;
    }
};

TEST_F(PickerViewTest, AWheelInsideAListRowTurnsWhileTheListStays) {
    auto row = std::make_shared<DateRow>();
    row->wheels = wheels;
    auto table = std::make_shared<kit::TableView>(Rect(0, 0, 320, 480));
    table->setDataSource(row);
    table->setDelegate(row);
    window()->addSubview(table);
    settle();
    ASSERT_TRUE(row->picker);
    // x = 107.5 is the middle of the first wheel and 70 + 97 about the middle of the picker. Three
    // rows of 265 exceed the table's 480, so the list could scroll; an offset of 0 proves the
    // wheel took the drag, two rows to 652.
    ui::drag({107.5, 70 + 97}, {0, -60});
    advance(kit::ScrollView::kSettleDuration);
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(wheels->selected, (std::vector<std::pair<int, int>>{{652, 0}}));
}

TEST_F(PickerViewTest, TitlesShowInLabelsWhenTheDelegateGivesNoViews) {
    // Gives neither views, widths nor heights, so the picker falls back to labels, its full width
    // of 320 and the default row height.
    class Titles : public kit::PickerViewDataSource, public kit::PickerViewDelegate {
    public:
        int numberOfComponentsInPickerView(PickerView&) override { return 1; }
        int numberOfRowsInComponent(PickerView&, int) override { return 2; }
        std::optional<std::string> titleForRow(PickerView&, int row, int) override {
            return row ? "女" : "男";
        }
    };
    auto titles = std::make_shared<Titles>();
    auto view = std::make_shared<PickerView>(Rect(0, 0, 320, 162));
    view->setDataSource(titles);
    view->setDelegate(titles);
    window()->addSubview(view);
    view->selectRow(1, 0, false);
    settle();
    EXPECT_TRUE(ui::findShownLabel("女"));
    EXPECT_EQ(view->rowSizeForComponent(0), (kit::Size{320, PickerView::kDefaultRowHeight}));
}

}  // namespace
