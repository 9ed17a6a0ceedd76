/*
 * Checks the collection view's flow layout, cell and header reuse, selection and fallbacks. Grid
 * acts as both data source and delegate, and its answers come from public fields and functions, so
 * a test describes a layout by assigning those and then forces or awaits a layout pass. Frames are
 * mostly read from the layout object, which also knows items that are off screen, while reuse is
 * counted on the cells themselves. Once a view has been laid out, a change to the Grid takes
 * effect through reloadData() and another pass.
 */
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/CollectionView.h"
#include "kit/CollectionViewDataSource.h"
#include "kit/CollectionViewDelegateFlowLayout.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::CollectionView;
using kit::CollectionViewFlowLayout;
using kit::IndexPath;
using kit::Rect;
using kit::Size;
namespace ui = ravo::test::ui;

// A cell that remembers the size it was built with and how often it was reused.
class PhotoCell : public kit::CollectionViewCell {
public:
    // Records the size at construction, since the frame may change later when the cell is reused
    // for another item.
    explicit PhotoCell(const Rect& frame) : CollectionViewCell(frame), builtSize(frame.size) {}
    void prepareForReuse() override { ++reuses; }
    Size builtSize;
    int reuses = 0;
};

// Adds nothing to its base; the distinct type lets a test prove by dynamic_cast that the
// registered class was used.
class Header : public kit::CollectionReusableView {
public:
    using CollectionReusableView::CollectionReusableView;
};

// Sections of items of a size per section; headers of a height per section.
class Grid : public kit::CollectionViewDataSource, public kit::CollectionViewDelegateFlowLayout {
public:
    // One entry per section, so its length is the number of sections. The functions below can be
    // replaced one at a time and otherwise give 100 by 100 items, gaps of 10 and no headers.
    std::vector<int> counts{5};
    std::function<Size(const IndexPath&)> size = [](const IndexPath&) { return Size{100, 100}; };
    std::function<double(int)> lineSpacing = [](int) { return 10.0; };
    std::function<double(int)> interitem = [](int) { return 10.0; };
    std::function<double(int)> headerHeight = [](int) { return 0.0; };
    // Holds each distinct cell once, so its size is the number of cells built however often they
    // are reused. The pointers do not own the cells and are good only while the view keeps them.
    std::set<PhotoCell*> made;
    std::vector<IndexPath> asked, selected, deselected;

    int numberOfSectionsInCollectionView(CollectionView&) override { return int(counts.size()); }
    int numberOfItemsInSection(CollectionView&, int section) override { return counts[std::size_t(section)]; }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(CollectionView& view,
                                                                    const IndexPath& ip) override {
        asked.push_back(ip);
        // The cast relies on PhotoCell being the class registered under this identifier, as
        // collection() and GridRow both do. Registering another class there would make it invalid.
        auto cell = std::static_pointer_cast<PhotoCell>(
            view.dequeueReusableCellWithReuseIdentifier("RVTalentImageCell", ip));
        made.insert(cell.get());
        return cell;
    }
    std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView& view, const std::string& kind, const IndexPath& ip) override {
        // The kind and the identifier have to match the registration in collection().
        return view.dequeueReusableSupplementaryViewOfKind(kind, "cruiseShipComHeadeView", ip);
    }
    std::optional<Size> sizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout&,
                                               const IndexPath& ip) override {
        return size(ip);
    }
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, CollectionViewFlowLayout&,
                                                              int section) override {
        return lineSpacing(section);
    }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView&, CollectionViewFlowLayout&,
                                                                   int section) override {
        return interitem(section);
    }
    std::optional<Size> referenceSizeForHeaderInSection(CollectionView& view, CollectionViewFlowLayout&,
                                                        int section) override {
        // As wide as the view; a height of 0 means that the section gets no header.
        return Size{view.bounds().width(), headerHeight(section)};
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& ip) override { selected.push_back(ip); }
    void didDeselectItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        deselected.push_back(ip);
    }
};

class CollectionViewTest : public ravo::test::UiTest {
protected:
    // Adds the view to the window but does not lay it out, so a test can still change the grid
    // before its first pass.
    std::shared_ptr<CollectionView> collection(const Rect& frame = Rect(0, 0, 375, 667)) {
        auto view = std::make_shared<CollectionView>(frame, std::make_shared<CollectionViewFlowLayout>());
        view->registerClass<PhotoCell>("RVTalentImageCell");
        view->registerClassForSupplementaryView<Header>(kit::kCollectionElementKindSectionHeader,
                                                        "cruiseShipComHeadeView");
        view->setDataSource(grid);
        view->setDelegate(grid);
        window()->addSubview(view);
        return view;
    }
    // Asks the layout and not a cell, so it works for items off screen too. The item has to exist,
    // since the result is dereferenced.
    Rect frameOf(CollectionView& view, const IndexPath& ip) {
        return view.collectionViewLayout().layoutAttributesForItemAtIndexPath(ip)->frame;
    }
    std::shared_ptr<Grid> grid = std::make_shared<Grid>();
};

TEST_F(CollectionViewTest, HomeLayoutOfRoutesAndATwoColumnCompanyGridWithItsHeader) {
    const double w = 375;
    grid->counts = {5, 3};
    // With w = 375 the first section's items are 375 by 187.5, one to a row, and the second's are
    // 187.5 by 76.875, exactly two to a row.
    grid->size = [w](const IndexPath& ip) {
        return ip.section == 0 ? Size{w, w * 0.5} : Size{w / 2, w * 0.205};
    };
    grid->lineSpacing = [](int section) { return section == 0 ? 6.0 : 0.0; };
    grid->interitem = [](int) { return 0.0; };
    grid->headerHeight = [](int section) { return section == 1 ? 40.0 : 0.0; };
    auto view = collection();

    EXPECT_EQ(view->contentSize(), Size{}) << "nothing is laid out before the layout pass";
    settle();  // the window's pass, on a later turn

    // Line spacing goes between rows only, so five rows have four gaps: 937.5 + 24 = 961.5.
    double routes = 5 * w * 0.5 + 4 * 6;
    EXPECT_EQ(frameOf(*view, {0, 0}), Rect(0, 0, w, w * 0.5));
    // Four rows and four gaps lie above it: 4 * 193.5 = 774.
    EXPECT_EQ(frameOf(*view, {0, 4}), Rect(0, 4 * (w * 0.5 + 6), w, w * 0.5));
    auto header = view->collectionViewLayout().layoutAttributesForSupplementaryViewOfKind(
        kit::kCollectionElementKindSectionHeader, {1, 0});
    ASSERT_TRUE(header);
    // The header starts where the first section ends, at 961.5, with no line spacing in between;
    // its items follow at 1001.5.
    EXPECT_EQ(header->frame, Rect(0, routes, w, 40));
    EXPECT_EQ(frameOf(*view, {1, 0}), Rect(0, routes + 40, w / 2, w * 0.205));
    EXPECT_EQ(frameOf(*view, {1, 1}), Rect(w / 2, routes + 40, w / 2, w * 0.205));
    // The third item does not fit beside the first two and wraps to the left edge, at 1001.5 +
    // 76.875 = 1078.375.
    EXPECT_EQ(frameOf(*view, {1, 2}), Rect(0, routes + 40 + w * 0.205, w / 2, w * 0.205));
    EXPECT_EQ(view->contentSize(), (Size{w, routes + 40 + 2 * w * 0.205}));
    EXPECT_FALSE(view->collectionViewLayout().layoutAttributesForSupplementaryViewOfKind(
        kit::kCollectionElementKindSectionHeader, {0, 0}))
        << "a header of no height is not placed";

    // The companies go away: the section keeps no header and no rows.
    grid->counts = {5, 0};
    grid->headerHeight = [](int) { return 0.0; };
    view->reloadData();
    // Lays out now, where settle() above waited for the window's own pass.
    view->layoutIfNeeded();
    // Back to 961.5: an empty section without a header adds no height.
    EXPECT_EQ(view->contentSize().height, routes);
}

TEST_F(CollectionViewTest, FullRowsSpreadTheirItemsAndTheLastRowKeepsTheColumns) {
    grid->counts = {7};
    // Three items take 270 of the 355 points and leave 85 for two gaps; a fourth would need 390
    // with its gaps of 10.
    grid->size = [](const IndexPath&) { return Size{90, 85}; };
    auto view = collection(Rect(0, 0, 355, 400));
    view->layoutIfNeeded();
    // Three of 90 fit 355 with 10 between; the leftover spreads to gaps of 42.5.
    EXPECT_EQ(frameOf(*view, {0, 0}), Rect(0, 0, 90, 85));
    // Two items and two gaps of 42.5 come before it: 180 + 85 = 265, which puts its right edge at
    // 355.
    EXPECT_EQ(frameOf(*view, {0, 2}), Rect(265, 0, 90, 85));
    // The middle item of the second row: 90 + 42.5 across, and 85 + 10 down.
    EXPECT_EQ(frameOf(*view, {0, 4}), Rect(132.5, 95, 90, 85));
    // Alone in the last row, it stays in the first column and is not centred or spread.
    EXPECT_EQ(frameOf(*view, {0, 6}), Rect(0, 190, 90, 85));
    // Three rows of 85 and two gaps of 10 make 275.
    EXPECT_EQ(view->contentSize(), (Size{355, 275}));
}

TEST_F(CollectionViewTest, ItemsOfARowAreCentredOnItsHighestItem) {
    grid->counts = {3};
    grid->size = [](const IndexPath& ip) { return ip.row == 1 ? Size{100, 60} : Size{100, 20}; };
    // At 320 the three items and their two gaps of 10 fit exactly, so they share one row.
    auto view = collection(Rect(0, 0, 320, 400));
    view->layoutIfNeeded();
    // The row is as high as its highest item, 60, so an item of 20 has (60 - 20) / 2 = 20 points
    // above it.
    EXPECT_EQ(frameOf(*view, {0, 0}).y(), 20);
    EXPECT_EQ(frameOf(*view, {0, 1}).y(), 0);
    EXPECT_EQ(view->contentSize().height, 60);
}

TEST_F(CollectionViewTest, CellsAreMadeWithTheirItemSizeAndReusedWhileScrolling) {
    grid->counts = {200};
    grid->size = [](const IndexPath&) { return Size{90, 85}; };
    auto view = collection(Rect(0, 0, 300, 400));
    view->layoutIfNeeded();
    EXPECT_EQ(view->visibleCells().size(), 15u);  // five rows of three meet the 400 points
    for (auto* cell : grid->made) EXPECT_EQ(cell->builtSize, (Size{90, 85}));

    // The step is no multiple of the 95 points from row to row, so rows are met at changing
    // offsets, and it is less than the view's height, so no row is skipped.
    for (double y = 0; y < 5000; y += 137) {
        view->setContentOffset({0, y});
        view->layoutIfNeeded();
    }
    // Six rows of three. A window of 400 points can touch six rows, as from 80 to 480, where the
    // first row ends at 85 and the sixth starts at 475.
    EXPECT_LE(grid->made.size(), 18u);
    int reuses = 0;
    for (auto* cell : grid->made) reuses += cell->reuses;
    // The last offset is 4932, which brings up the row starting at 5320. That makes 57 rows or 171
    // items in all, so with at most 18 cells built at least 153 requests are met by reuse.
    EXPECT_GT(reuses, 100);
    auto first = view->indexPathsForVisibleItems().front();
    EXPECT_EQ(view->cellForItemAtIndexPath(first)->frame(), frameOf(*view, first));
    // Item to cell and cell back to item have to agree, even for a cell that has served other
    // items before.
    EXPECT_EQ(view->indexPathForCell(*view->cellForItemAtIndexPath(first)), first);
}

TEST_F(CollectionViewTest, HeadersComeFromTheirRegistrationAndAreReused) {
    grid->counts = {1, 1, 1};
    // A header of 40 and one item of 300 make each section 340 high, so the headers start at 0,
    // 340 and 680. The first two lie within the view's 400 points.
    grid->size = [](const IndexPath&) { return Size{100, 300}; };
    grid->headerHeight = [](int) { return 40.0; };
    auto view = collection(Rect(0, 0, 320, 400));
    view->layoutIfNeeded();
    auto header = view->supplementaryViewForElementKind(kit::kCollectionElementKindSectionHeader, {0, 0});
    ASSERT_TRUE(header);
    EXPECT_TRUE(dynamic_cast<Header*>(header.get()));
    EXPECT_EQ(header->frame(), Rect(0, 0, 320, 40));
    auto second = view->supplementaryViewForElementKind(kit::kCollectionElementKindSectionHeader, {1, 0});
    view->setContentOffset({0, 700});  // only the third header shows
    view->layoutIfNeeded();
    auto third = view->supplementaryViewForElementKind(kit::kCollectionElementKindSectionHeader, {2, 0});
    // The third header has to be one of the two already made; which of them is left open.
    EXPECT_TRUE(third == header || third == second);
    // A reused header is moved to its new place, 2 * 340 = 680. At offset 700 its lower 20 points
    // still show.
    EXPECT_EQ(third->frame(), Rect(0, 680, 320, 40));
}

TEST_F(CollectionViewTest, ATapSelectsTheItemAndADragSelectsNothing) {
    grid->counts = {6};
    auto view = collection();
    settle();
    ASSERT_TRUE(ui::tap(view->cellForItemAtIndexPath({0, 4})));
    EXPECT_EQ(grid->selected, (std::vector<IndexPath>{{0, 4}}));
    EXPECT_TRUE(view->cellForItemAtIndexPath({0, 4})->isSelected());
    // Tapping another item takes the selection away from the first, so one item at a time is
    // selected here.
    ui::tap(view->cellForItemAtIndexPath({0, 1}));
    EXPECT_EQ(grid->deselected, (std::vector<IndexPath>{{0, 4}}));
    EXPECT_FALSE(view->cellForItemAtIndexPath({0, 4})->isSelected());

    // Sixty items at three to a row make 20 rows, 2190 points high, so the view of 667 has room to
    // scroll.
    grid->counts = {60};
    view->reloadData();
    settle();
    // Removes the selections made by the taps, so that the check below speaks of the drag alone.
    grid->selected.clear();
    ui::drag({50, 500}, {0, -200});
    EXPECT_TRUE(grid->selected.empty());
    EXPECT_GT(view->contentOffset().y, 0);
}

// A photo grid inside a table row, as a hotel page has it.
class GridRow : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    std::shared_ptr<Grid> grid;
    std::shared_ptr<CollectionView> collection;
    std::vector<IndexPath> rowsSelected;
    int numberOfRowsInSection(kit::TableView&, int) override { return 1; }
    // Builds a new cell and grid on each call and remembers the latest grid, which the test
    // reaches through `collection`.
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView&, const IndexPath&) override {
        auto cell = std::make_shared<kit::TableViewCell>();
        collection = std::make_shared<CollectionView>(Rect(10, 5, 300, 200), nullptr);
        collection->registerClass<PhotoCell>("RVTalentImageCell");
        collection->setDataSource(grid);
        collection->setDelegate(grid);
        cell->contentView()->addSubview(collection);
        return cell;
    }
    // Leaves room for the whole grid, which ends 205 points down in the row.
    std::optional<double> heightForRowAtIndexPath(kit::TableView&, const IndexPath&) override { return 220; }
    void didSelectRowAtIndexPath(kit::TableView&, const IndexPath& ip) override {
        rowsSelected.push_back(ip);
    }
};

TEST_F(CollectionViewTest, AnItemTappedInsideATableRowIsTheGridsNotTheRows) {
    auto rows = std::make_shared<GridRow>();
    rows->grid = grid;
    grid->counts = {4};
    grid->size = [](const IndexPath&) { return Size{90, 85}; };
    auto table = std::make_shared<kit::TableView>(Rect(0, 0, 320, 480));
    table->setDataSource(rows);
    table->setDelegate(rows);
    window()->addSubview(table);
    settle();
    ASSERT_TRUE(rows->collection);
    // At 300 wide the grid holds three items to a row, so item 3 begins the second row at 95 and
    // ends at 180, inside the grid's 200 points and open to a tap.
    ASSERT_TRUE(ui::tap(rows->collection->cellForItemAtIndexPath({0, 3})));
    EXPECT_EQ(grid->selected, (std::vector<IndexPath>{{0, 3}}));
    // The touch lies inside the table row as well, yet only the grid takes it as a selection.
    EXPECT_TRUE(rows->rowsSelected.empty());
}

TEST_F(CollectionViewTest, UnregisteredIdentifiersAndMissingCellsShowPlainCells) {
    // Does not say how many sections it has, so the view falls back to one, holding both items.
    class Careless : public kit::CollectionViewDataSource {
    public:
        int numberOfItemsInSection(CollectionView&, int) override { return 2; }
        std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(CollectionView& view,
                                                                        const IndexPath& ip) override {
            if (ip.row == 0) return view.dequeueReusableCellWithReuseIdentifier("unknown", ip);
            // Breaks the data source's duty on purpose; the view has to put a cell of its own in
            // the gap.
            return nullptr;
        }
    };
    auto source = std::make_shared<Careless>();
    auto view = std::make_shared<CollectionView>(Rect(0, 0, 320, 200), nullptr);
    view->setDataSource(source);
    window()->addSubview(view);
    view->layoutIfNeeded();
    EXPECT_EQ(view->visibleCells().size(), 2u);
    // Neither a layout nor a delegate gives a size here, so this is the default item size.
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 0})->frame(), Rect(0, 0, 50, 50));
}

}  // namespace
