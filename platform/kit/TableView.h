#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gfx/Color.h"
#include "kit/IndexPath.h"
#include "kit/ReusePool.h"
#include "kit/ScrollView.h"
#include "kit/TableViewCell.h"
#include "kit/detail/TableGeometry.h"

namespace kit {

class SwipeGestureRecognizer;
class TableViewDataSource;
class TableViewDelegate;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine };

// A scrolling list of sections of rows.
//
// Reloading: `reloadData` asks the section and row counts and the height of every row (estimated
// heights are never used) before it returns, so `contentSize` is current; cells come at the next
// layout pass (the window's pass or layoutIfNeeded), one per visible row, rows of height 0
// included, whether or not the table is hidden or on screen. Visibility is the table's own
// bounds. Decision: a `contentSize` set from outside holds until the next reload or row update.
//
// Filling a cell: `cellForRowAtIndexPath` is asked while the cell keeps its frame (a new cell its
// built height, a reused one its previous row's); the row's frame is applied when it returns,
// then willDisplayCell. A data source may return a cell of its own keeping, even one shown or
// waiting for reuse; a cell dequeued only to measure is simply dropped. Cells that scroll away
// go to the reuse queue of their identifier. Dequeuing without an index path gives a free cell
// or a new one of a registered identifier, else none; with an index path always a cell.
//
// Updates: insert, delete and reload of rows and sections apply at once, or together at
// endUpdates. A reloaded visible row gets its new cell while the old one is still in use.
// Decision: when the data source's counts do not match the update, the table logs it and
// reloads everything, never crashes.
//
// Touches: a tap on a cell selects its row (didSelectRowAtIndexPath); a drag scrolls and
// selects nothing. A swipe to the left on a row whose canEditRowAtIndexPath says yes shows the
// delete button ("删除"); tapping it commits the deletion; a tap elsewhere or setEditing(false)
// takes it away.
class TableView : public ScrollView {
public:
    explicit TableView(const Rect& frame = Rect(), TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<TableViewDataSource>& dataSource) { dataSource_ = dataSource; }
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<TableViewDelegate>& delegate);

    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void beginUpdates();
    void endUpdates();

    int numberOfSections() const { return geometry_.sectionCount(); }
    int numberOfRowsInSection(int section) const { return geometry_.rowCount(section); }
    Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    Rect rectForSection(int section) const;
    Rect rectForHeaderInSection(int section) const;
    Rect rectForFooterInSection(int section) const;

    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    // The cell showing the row, or none when the row is not visible.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);
    bool isShowingDeleteConfirmation() const { return confirming_.has_value(); }

    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                     const IndexPath& indexPath);
    void registerCellFactory(const std::string& identifier,
                             std::function<std::shared_ptr<TableViewCell>()> factory);
    // Cells of the identifier are made as Cell(TableViewCellStyle::Default, identifier).
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerCellFactory(identifier, [identifier] {
            return std::make_shared<Cell>(TableViewCellStyle::Default, identifier);
        });
    }
    // Cells of the identifier come from the nib's first cell.
    void registerNib(const std::string& nibName, const std::string& identifier);
    const ReusePool& reusePool() const { return pool_; }

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height) { sectionFooterHeight_ = height; }

    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(const std::shared_ptr<View>& view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(const std::shared_ptr<View>& view);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& view);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    const gfx::Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const gfx::Color& color);
    const EdgeInsets& separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& inset);
    const EdgeInsets& layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(const EdgeInsets& margins) { layoutMargins_ = margins; }

    void setContentSize(const Size& size) override;
    void layoutSubviews() override;
    void drawOverlay(gfx::Canvas& canvas) const override;

    // Told by its cells.
    void cellTapped(TableViewCell& cell);

private:
    struct Updates {
        std::set<int> deletedSections, insertedSections, reloadedSections;
        std::map<int, std::set<int>> deletedRows, insertedRows, reloadedRows;
        bool empty() const;
    };

    detail::SectionGeometry measureSection(TableViewDataSource& source, int section);
    void rebuildGeometry();
    void refreshContentSize();
    void applyUpdates(const Updates& updates);
    void apply(const std::function<void(Updates&)>& record);
    std::shared_ptr<TableViewCell> obtainCell(const IndexPath& indexPath);
    void install(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath);
    void recycle(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath);
    void updateVisibleCells();
    void updateSectionViews();
    void configureSeparator(TableViewCell& cell, const IndexPath& indexPath) const;
    void showDeleteConfirmation(Point location);
    void hideDeleteConfirmation();
    void commitDelete(const TableViewCell& cell);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    detail::TableGeometry geometry_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<int, std::shared_ptr<View>> headers_;
    std::map<int, std::shared_ptr<View>> footers_;
    ReusePool pool_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> confirming_;
    std::optional<Updates> batch_;
    int batchDepth_ = 0;
    bool loaded_ = false;
    bool contentSizeFixed_ = false;
    bool fillingCells_ = false;
    bool reloadRequested_ = false;
    bool allowsSelection_ = true;
    bool editing_ = false;
    double rowHeight_ = 44;
    double sectionHeaderHeight_ = 22;
    double sectionFooterHeight_ = 22;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::shared_ptr<View> backgroundView_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    gfx::Color separatorColor_ = gfx::Color::fromRGB255(200, 199, 204);
    EdgeInsets separatorInset_{0, 15, 0, 0};
    EdgeInsets layoutMargins_{8, 15, 8, 15};
    std::shared_ptr<SwipeGestureRecognizer> swipe_;
};

}  // namespace kit
