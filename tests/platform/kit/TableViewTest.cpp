/*
 * Checks when a table asks its data source for counts, heights and cells, and how cells survive
 * scrolling, reloads, row updates, taps and swipes. A Rows object is both data source and
 * delegate: it logs the calls it gets and lets a test swap its counts, heights or cell factory.
 * Tests usually change the counts, reload, then force a layout, because cells appear only at
 * layout. For inserts and deletes the counts must change before the table is told, since the table
 * compares its own result with them.
 */
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Device.h"

namespace {

using kit::IndexPath;
using kit::Rect;
using kit::TableView;
using kit::TableViewCell;
namespace ui = ravo::test::ui;

// Rows of 44 points unless told otherwise; records what the table asks.
class Rows : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    // One entry per section, so the vector's length is the number of sections and each value is
    // that section's row count.
    std::vector<int> counts{20};
    std::function<double(const IndexPath&)> height = [](const IndexPath&) { return 44.0; };
    // When set, it replaces the dequeue path below, so made and heightWhileFilled stay unchanged.
    std::function<std::shared_ptr<TableViewCell>(TableView&, const IndexPath&)> make;
    std::vector<std::string> calls;
    // The same cells' heights at two moments: while the data source fills them, and when the table
    // is about to show them.
    std::vector<double> heightWhileFilled, heightAtDisplay;
    std::vector<IndexPath> selected;
    // Counts distinct cell objects by address, which tells reuse from fresh construction.
    std::set<TableViewCell*> made;
    bool editable = false;

    int numberOfSectionsInTableView(TableView&) override {
        calls.push_back("sections");
        return int(counts.size());
    }
    int numberOfRowsInSection(TableView&, int section) override {
        calls.push_back("rows");
        return counts[std::size_t(section)];
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        calls.push_back("height");
        return height(ip);
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        calls.push_back("cell");
        if (make) return make(table, ip);
        // Yields null when no free cell carries this identifier, and then a new one is built with
        // the same identifier so that it can be reused later.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(kit::TableViewCellStyle::Default, "row");
        made.insert(cell.get());
        // Has to be read before the cell is returned, because the table sets the row's height only
        // afterwards.
        heightWhileFilled.push_back(cell->frame().height());
        cell->textLabel()->setText("row " + std::to_string(ip.section) + "." + std::to_string(ip.row));
        return cell;
    }
    void willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) override {
        calls.push_back("willDisplay");
        heightAtDisplay.push_back(cell.frame().height());
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override { selected.push_back(ip); }
    bool canEditRowAtIndexPath(TableView&, const IndexPath&) override { return editable; }
    void commitEditingStyle(TableView& table, kit::TableViewCellEditingStyle, const IndexPath& ip) override {
        // The count drops before the table is told. In the other order the table would find a
        // count that does not match its own and fall back to a reload.
        --counts[std::size_t(ip.section)];
        table.deleteRowsAtIndexPaths({ip}, kit::TableViewRowAnimation::Automatic);
    }
    long count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

class TableViewTest : public ravo::test::UiTest {
protected:
    std::shared_ptr<TableView> table(const Rect& frame = Rect(0, 0, 320, 480)) {
        auto t = std::make_shared<TableView>(frame);
        // The table takes whatever rows points to at this moment, so a test that wants another
        // data source must replace rows before calling table().
        t->setDataSource(rows);
        t->setDelegate(rows);
        window()->addSubview(t);
        return t;
    }
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(TableViewTest, ReloadAsksCountsAndEveryHeightFirstAndCellsComeAtTheNextLayout) {
    rows->counts = {1000};
    auto t = table();
    t->reloadData();
    // Heights are asked for all 1000 rows, not just the visible ones, because the content height
    // of 1000 * 44 = 44000 is needed at once.
    EXPECT_EQ(rows->count("height"), 1000);
    EXPECT_EQ(rows->count("cell"), 0);
    EXPECT_EQ(t->contentSize().height, 44000);
    EXPECT_TRUE(t->visibleCells().empty());
    t->layoutIfNeeded();
    // Row 10 starts at 440, inside the 480 points, while row 11 would start at 484.
    EXPECT_EQ(rows->count("cell"), 11);  // rows 0 to 10 touch the 480 points
    EXPECT_EQ(t->indexPathsForVisibleRows().back(), (IndexPath{0, 10}));
    // A row outside the visible area has no cell, and asking for it gives null instead of building
    // one.
    EXPECT_EQ(t->cellForRowAtIndexPath({0, 11}), nullptr);
    EXPECT_EQ(t->rectForRowAtIndexPath({0, 3}), Rect(0, 132, 320, 44));
}

TEST_F(TableViewTest, CellsScrollingAwayAreReusedByIdentifier) {
    rows->counts = {1000};
    auto t = table();
    t->reloadData();
    t->layoutIfNeeded();
    // Steps of 300 are shorter than the 480 point view, so some rows stay visible between two
    // stops while others leave and free their cells. The loop makes 67 stops, down to offset
    // 19800.
    for (double y = 0; y < 20000; y += 300) {
        t->setContentOffset({0, y});
        t->layoutIfNeeded();
    }
    // A 480 point window can touch at most 12 rows of 44 points, so 13 allows one spare cell.
    // Without reuse the number would run into the hundreds.
    EXPECT_LE(rows->made.size(), 13u);
    EXPECT_EQ(t->visibleCells().size(), t->indexPathsForVisibleRows().size());
    auto cell = t->cellForRowAtIndexPath(t->indexPathsForVisibleRows().front());
    EXPECT_EQ(t->indexPathForCell(*cell), t->indexPathsForVisibleRows().front());
}

TEST_F(TableViewTest, RowHeightsApplyAfterTheCellIsFilledThenWillDisplay) {
    rows->counts = {30};
    // Each pair of rows adds up to 100 points, exactly the height of the table below, so rows 0
    // and 1 fill it.
    rows->height = [](const IndexPath& ip) { return ip.row % 2 ? 70.0 : 30.0; };
    auto t = table(Rect(0, 0, 320, 100));
    t->reloadData();
    t->layoutIfNeeded();
    // Stops the test here if too few cells were filled, since the checks below index into the
    // lists.
    ASSERT_GE(rows->heightWhileFilled.size(), 2u);
    EXPECT_EQ(rows->heightWhileFilled[0], 44);  // a new cell keeps its built height
    EXPECT_EQ(rows->heightAtDisplay[0], 30);
    EXPECT_EQ(rows->heightAtDisplay[1], 70);
    std::size_t filled = rows->heightWhileFilled.size();
    // Offset 400 is four pairs down, where row 8 begins, so the cells of rows 0 and 1 have left
    // the screen and can be reused.
    t->setContentOffset({0, 400});
    t->layoutIfNeeded();
    // A reused cell arrives with the height of the row it showed before.
    bool sawOldHeight = false;
    for (std::size_t i = filled; i < rows->heightWhileFilled.size(); ++i) {
        sawOldHeight = sawOldHeight || rows->heightWhileFilled[i] == 30 || rows->heightWhileFilled[i] == 70;
    }
    EXPECT_TRUE(sawOldHeight);
    auto order = rows->calls;
    auto firstCell = std::find(order.begin(), order.end(), "cell");
    // The table finishes one row, cell and then willDisplay, before it asks for the next, rather
    // than collecting all cells first.
    EXPECT_EQ(*(firstCell + 1), "willDisplay");
}

TEST_F(TableViewTest, ZeroHeightRowsAndHiddenOrOffscreenTablesStillGetCells) {
    rows->counts = {3};
    rows->height = [](const IndexPath& ip) { return ip.row == 1 ? 0.0 : 44.0; };
    auto hidden = table();
    hidden->setHidden(true);
    hidden->reloadData();
    hidden->layoutIfNeeded();
    // Row 1 has no height and the table is hidden, yet both facts must leave the number of cells
    // at three.
    EXPECT_EQ(hidden->visibleCells().size(), 3u);
    // Rows that all have no height yet (measured later) each get a cell too.
    rows->counts = {12};
    rows->height = [](const IndexPath&) { return 0.0; };
    hidden->reloadData();
    hidden->layoutIfNeeded();
    // All twelve rows lie at y 0 with no extent, so a visibility test that demands a real overlap
    // would drop them.
    EXPECT_EQ(hidden->visibleCells().size(), 12u);

    auto pager = std::make_shared<kit::ScrollView>(Rect(0, 0, 320, 480));
    pager->setContentSize({960, 480});
    // Sits on the third page while the pager stays at offset 0, so the table is outside the
    // visible part of its parent.
    auto right = std::make_shared<TableView>(Rect(640, 0, 320, 480));
    auto other = std::make_shared<Rows>();
    right->setDataSource(other);
    pager->addSubview(right);
    window()->addSubview(pager);
    right->reloadData();
    // There is no explicit layout call for this table: settling alone must bring its cells, on
    // screen or not.
    settle();
    EXPECT_EQ(right->visibleCells().size(), 11u);
}

TEST_F(TableViewTest, InsertsAndDeletesMoveRowsAndAMismatchReloadsInsteadOfCrashing) {
    rows->counts = {5};
    auto t = table();
    t->reloadData();
    t->layoutIfNeeded();
    // Kept so that the checks below can tell a moved cell from a rebuilt one.
    auto second = t->cellForRowAtIndexPath({0, 1});

    rows->counts = {4};
    t->deleteRowsAtIndexPaths({{0, 0}}, kit::TableViewRowAnimation::Right);
    EXPECT_EQ(t->numberOfRowsInSection(0), 4);
    // Row 1 became row 0 and kept its cell object.
    EXPECT_EQ(t->cellForRowAtIndexPath({0, 0}), second);
    EXPECT_EQ(t->contentSize().height, 4 * 44);

    rows->counts = {6};
    // Both inserts count as one batch with final positions: 4 rows become 6, and index 5 is the
    // last of the six. The held cell moves from row 0 to row 1 because one row went in above it.
    t->beginUpdates();
    t->insertRowsAtIndexPaths({{0, 0}}, kit::TableViewRowAnimation::Top);
    t->insertRowsAtIndexPaths({{0, 5}}, kit::TableViewRowAnimation::None);
    EXPECT_EQ(t->numberOfRowsInSection(0), 4);  // nothing moves before endUpdates
    t->endUpdates();
    EXPECT_EQ(t->numberOfRowsInSection(0), 6);
    EXPECT_EQ(t->cellForRowAtIndexPath({0, 1}), second);

    // The data source forgot to change its count.
    t->deleteRowsAtIndexPaths({{0, 2}}, kit::TableViewRowAnimation::Automatic);
    // After deleting one of six rows the table expects 5, but the data source still answers 6. The
    // table logs this and reloads, so the data source's count wins.
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "does not match"));
    EXPECT_EQ(t->numberOfRowsInSection(0), 6);
    // Only section 0 exists. The call has to leave the rows alone rather than index past the
    // sections.
    t->insertRowsAtIndexPaths({{3, 0}}, kit::TableViewRowAnimation::Automatic);  // no such section
    EXPECT_EQ(t->numberOfRowsInSection(0), 6);
    t->layoutIfNeeded();
    EXPECT_EQ(t->visibleCells().size(), 6u);
}

TEST_F(TableViewTest, AReloadedRowGetsItsNewCellWhileTheOldOneIsStillInUse) {
    rows->counts = {3};
    auto t = table();
    t->reloadData();
    t->layoutIfNeeded();
    // Holding the old cell keeps its address taken, so the comparison below cannot match by
    // accident.
    auto old = t->cellForRowAtIndexPath({0, 1});
    t->reloadRowsAtIndexPaths({{0, 1}}, kit::TableViewRowAnimation::None);
    auto fresh = t->cellForRowAtIndexPath({0, 1});
    // The new cell must be there right after the call, without a layout in between.
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->frame(), Rect(0, 44, 320, 44));
    // The replaced cell has to leave the table, or it would lie under the new one.
    EXPECT_EQ(old->superview(), nullptr);
}

TEST_F(TableViewTest, ADataSourceMayHandOutCellsItKeepsAndMeasureWithDequeuedOnes) {
    rows->counts = {2};
    auto kept = std::make_shared<TableViewCell>(kit::TableViewCellStyle::Default, "kept");
    rows->make = [&](TableView& table, const IndexPath& ip) {
        // Taking a cell from the pool only to measure with it, then dropping it, must not disturb
        // the cells being shown.
        auto measuring = table.dequeueReusableCellWithIdentifier("kept");  // dropped after use
        return ip.row == 0 ? kept : std::make_shared<TableViewCell>();
    };
    auto t = table();
    t->reloadData();
    t->layoutIfNeeded();
    EXPECT_EQ(t->cellForRowAtIndexPath({0, 0}), kept);
    // The same kept cell for the other row after a reload: it moves there.
    rows->make = [&](TableView&, const IndexPath&) { return kept; };
    // Both rows now receive the same object. Row 0 gets it first and row 1 takes it over, so one
    // visible cell remains and it maps to row 1.
    t->reloadData();
    t->layoutIfNeeded();
    EXPECT_EQ(t->visibleCells().size(), 1u);
    EXPECT_EQ(t->indexPathForCell(*kept), (IndexPath{0, 1}));
    // A cell that is on screen must not also count as free, or it could be handed out for a second
    // row.
    EXPECT_EQ(t->reusePool().freeCount("kept"), 0u);
}

TEST_F(TableViewTest, AnExplicitContentSizeHoldsUntilTheNextReloadOrRowUpdate) {
    rows->counts = {3};
    auto t = table();
    t->reloadData();
    // Five points more than the rows need, 137 instead of 132, so a recomputed size would show up.
    t->setContentSize({320, 3 * 44 + 5});
    settle();
    EXPECT_EQ(t->contentSize().height, 137);
    rows->counts = {4};
    t->insertRowsAtIndexPaths({{0, 3}}, kit::TableViewRowAnimation::None);
    // The row update discards the explicit size and counts rows again: 4 * 44 = 176.
    EXPECT_EQ(t->contentSize().height, 176);
    t->setContentSize({320, 10});
    t->reloadData();
    EXPECT_EQ(t->contentSize().height, 176);
}

TEST_F(TableViewTest, ATapSelectsARowADragDoesNot) {
    rows->counts = {20};
    auto t = table();
    t->reloadData();
    settle();
    EXPECT_TRUE(ui::tap(t->cellForRowAtIndexPath({0, 2})));
    EXPECT_EQ(rows->selected, (std::vector<IndexPath>{IndexPath{0, 2}}));
    EXPECT_EQ(t->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(t->cellForRowAtIndexPath({0, 2})->isSelected());
    t->deselectRowAtIndexPath({0, 2}, true);
    EXPECT_FALSE(t->indexPathForSelectedRow());

    // Starts on a row and moves up 100 points. The touch turns into scrolling, so the selection
    // list keeps its single entry from the tap.
    ui::drag({160, 300}, {0, -100});
    EXPECT_EQ(rows->selected.size(), 1u);
    EXPECT_EQ(t->contentOffset().y, 100);
}

TEST_F(TableViewTest, ReloadingFromACellButtonOrDeletingItsOwnRowIsSafe) {
    rows->counts = {3};
    // The cell factory is set before the table exists, so its button handlers reach the table
    // through this pointer, filled in further down. A strong pointer held by handlers inside the
    // table's own cells would keep the table alive in a cycle.
    std::weak_ptr<TableView> weakTable;
    rows->make = [&](TableView& table, const IndexPath& ip) {
        auto cell = std::make_shared<TableViewCell>();
        auto button = std::make_shared<kit::Button>(Rect(200, 0, 100, 44));
        // The tag carries the row number the cell was built for, and the handler uses it to pick
        // the row.
        button->setTag(ip.row);
        button->addTarget(kit::ControlEvent::TouchUpInside, [&](kit::Control& sender) {
            auto t = weakTable.lock();
            if (sender.tag() == 0) {
                // The reload replaces the very cell whose button is still delivering this event,
                // so the button must outlive its removal from the table.
                t->reloadData();
            } else {
                --rows->counts[0];
                t->deleteRowsAtIndexPaths({{0, int(sender.tag())}}, kit::TableViewRowAnimation::Automatic);
            }
        });
        cell->contentView()->addSubview(button);
        return cell;
    };
    auto t = table();
    weakTable = t;
    t->reloadData();
    settle();
    // Looks the button up anew on each call, because a reload replaces the cells and their
    // buttons.
    auto buttonOf = [&](int row) {
        return t->cellForRowAtIndexPath({0, row})->contentView()->subviews().back();
    };
    ui::tap(buttonOf(0));
    settle();
    ui::tap(buttonOf(2));
    EXPECT_EQ(t->numberOfRowsInSection(0), 2);
    settle();
    EXPECT_EQ(t->visibleCells().size(), 2u);
}

TEST_F(TableViewTest, SwipeToDeleteOffersTheDeleteButtonOnEditableRows) {
    rows->counts = {5};
    auto t = table();
    t->reloadData();
    settle();
    // With 44 point rows, y 70 falls in row 1, which spans 44 to 88.
    ui::drag({250, 70}, {-120, 0});
    EXPECT_FALSE(t->isShowingDeleteConfirmation());  // not editable
    rows->editable = true;
    ui::drag({250, 70}, {-120, 0});
    ASSERT_TRUE(t->isShowingDeleteConfirmation());
    auto cell = t->cellForRowAtIndexPath({0, 1});
    EXPECT_EQ(cell->deleteConfirmationButton()->currentTitle(), "删除");
    // Leaving editing also closes a confirmation opened by a swipe, both in the table's state and
    // in the cell's.
    t->setEditing(false, true);
    EXPECT_FALSE(t->isShowingDeleteConfirmation());
    EXPECT_FALSE(cell->showingDeleteConfirmation());

    ui::drag({250, 70}, {-120, 0});
    settle();
    // The tap runs through commitEditingStyle, which lowers the count and deletes the row, so five
    // rows become four.
    EXPECT_TRUE(ui::tapText("删除"));
    EXPECT_EQ(t->numberOfRowsInSection(0), 4);
    EXPECT_FALSE(t->isShowingDeleteConfirmation());
    // Neither the swipes nor the tap on the button may count as selecting the row.
    EXPECT_TRUE(rows->selected.empty());
}

TEST_F(TableViewTest, ScrollingToARowAtTheTopRespectsTheInsetsAndEdges) {
    rows->counts = {50};
    auto t = table();
    t->setContentInset({64, 0, 30, 0});
    t->reloadData();
    t->scrollToRowAtIndexPath({0, 10}, kit::TableViewScrollPosition::Top, false);
    // Row 10 starts at 440, and the 64 point top inset stays free above it, giving 376.
    EXPECT_EQ(t->contentOffset().y, 440 - 64);
    t->scrollToRowAtIndexPath({0, 49}, kit::TableViewScrollPosition::Top, true);
    // Row 49 starts at 2156, so putting it at the top would need 2092. The content and bottom
    // inset end at 2230, and minus the 480 point view that allows only 1750.
    EXPECT_EQ(t->contentOffset().y, 50 * 44 + 30 - 480);  // no further than the end
}

TEST_F(TableViewTest, HeadersAndFootersTakeTheirHeightsAndPlainHeadersStickAtTheTop) {
    class Sections : public Rows {
    public:
        std::optional<double> heightForHeaderInSection(TableView&, int) override { return 30; }
        std::optional<double> heightForFooterInSection(TableView&, int section) override {
            return section == 0 ? 10 : 0;
        }
        std::shared_ptr<kit::View> viewForHeaderInSection(TableView&, int section) override {
            auto header = std::make_shared<kit::View>();
            header->setTag(100 + section);
            return header;
        }
    };
    auto sections = std::make_shared<Sections>();
    sections->counts = {10, 10};
    // Must come before table(), which hands the current rows to the table.
    rows = sections;
    auto t = table(Rect(0, 0, 320, 300));
    t->setTableHeaderView(std::make_shared<kit::View>(Rect(0, 0, 320, 50)));
    t->reloadData();
    EXPECT_EQ(t->rectForHeaderInSection(0), Rect(0, 50, 320, 30));
    EXPECT_EQ(t->rectForRowAtIndexPath({0, 0}), Rect(0, 80, 320, 44));
    // Rows start at 80, after the 50 point table header and the 30 point section header. Ten of
    // them take 440, so the footer lies at 520 and the next section at 530.
    EXPECT_EQ(t->rectForFooterInSection(0), Rect(0, 520, 320, 10));
    EXPECT_EQ(t->rectForHeaderInSection(1).y(), 530);
    EXPECT_EQ(t->contentSize().height, 50 + 30 + 440 + 10 + 30 + 440);
    t->layoutIfNeeded();
    EXPECT_EQ(t->viewWithTag(100)->frame().y(), 50);
    t->setContentOffset({0, 200});
    t->layoutIfNeeded();
    // Section 0 spans 50 to 530, so at offset 200 its header leaves its resting place at 50 and
    // follows the visible top.
    EXPECT_EQ(t->viewWithTag(100)->frame().y(), 200);  // stuck to the top of the visible area

    auto above = std::make_shared<kit::View>(Rect(0, -40, 320, 40));  // in the top inset
    t->addSubview(above);
    t->reloadData();
    t->layoutIfNeeded();
    // A reload clears the table's own cells and headers but must leave a subview that somebody
    // else added.
    EXPECT_EQ(above->superview(), t);
}

TEST_F(TableViewTest, OnVersion7AViewAddedToACellHasTheCellAsItsSuperviewsSuperview) {
    for (const char* version : {"7.1", "8.0"}) {
        // The version is set before the cell is built, in device facts that are shared state, and
        // only this one field changes.
        auto facts = sys::Device::facts();
        facts.systemVersion = version;
        sys::Device::setFacts(facts);
        auto cell = std::make_shared<TableViewCell>();
        auto star = std::make_shared<kit::Button>();
        cell->addSubview(star);
        // On 7.1 one more view lies between the cell and what is added to it, so the cell is two
        // steps up. On 8.0 it is the direct superview.
        auto holder = std::string(version) == "7.1" ? star->superview()->superview() : star->superview();
        EXPECT_EQ(holder, cell) << version;
    }
}

}  // namespace
