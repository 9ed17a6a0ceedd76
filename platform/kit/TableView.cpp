/*
 * Turns the data source's counts and the delegate's heights into a geometry of sections and rows,
 * then keeps cells and section views only for the part inside the bounds. Reloads and row updates
 * rebuild that geometry and the content size at once and ask for a layout pass; the pass then
 * recycles rows that left, obtains and installs those that came in, and places section views. The
 * map of visible cells links the steps: selection, taps, deletion and updates find their cells
 * through it. Callbacks may change or release the table, so several methods hold a strong
 * reference to it and settle their state before calling out.
 */
#include "kit/TableView.h"

#include <algorithm>
#include <utility>

#include "gfx/Canvas.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "sys/Log.h"

namespace kit {

namespace {

// Counts the values strictly below the limit: for {1, 4, 6} and limit 5 it gives 2. The walk is
// linear in that count, because set iterators cannot jump.
std::size_t countBelow(const std::set<int>& values, int limit) {
    return std::size_t(std::distance(values.begin(), values.lower_bound(limit)));
}

// A section without an entry yields one shared empty set, so callers can hold the reference
// without a copy and without adding an entry to the map. The reference is good only while the map
// lives unchanged.
const std::set<int>& rowsOf(const std::map<int, std::set<int>>& map, int section) {
    static const std::set<int> none;
    auto it = map.find(section);
    return it == map.end() ? none : it->second;
}

}  // namespace

bool TableView::Updates::empty() const {
    return deletedSections.empty() && insertedSections.empty() && reloadedSections.empty() &&
           deletedRows.empty() && insertedRows.empty() && reloadedRows.empty();
}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame), style_(style), swipe_(std::make_shared<SwipeGestureRecognizer>()) {
    setBackgroundColor(style == TableViewStyle::Plain ? gfx::Color::whiteColor()
                                                      : gfx::Color::fromRGB255(239, 239, 244));
    setAlwaysBounceVertical(true);
    swipe_->setDirection(SwipeDirection::Left);
    // The callback captures nothing and finds the table through the recognizer's view, so the
    // recognizer, which the table owns, holds no reference back to it.
    swipe_->addTarget([](GestureRecognizer& r) {
        if (auto table = std::dynamic_pointer_cast<TableView>(r.view())) {
            table->showDeleteConfirmation(r.locationInView(table.get()));
        }
    });
    addGestureRecognizer(swipe_);
}

TableView::~TableView() = default;

// The same object also goes to the scroll view, so one delegate serves both roles. Both the
// table's member and tableDelegate() work from a weak reference, hence the null checks around each
// use.
void TableView::setDelegate(const std::weak_ptr<TableViewDelegate>& delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

// Geometry

detail::SectionGeometry TableView::measureSection(TableViewDataSource& source, int section) {
    detail::SectionGeometry g;
    auto d = tableDelegate();
    // A negative count is treated as an empty section.
    int rows = std::max(0, source.numberOfRowsInSection(*this, section));
    g.rows.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        // The delegate's answer wins row by row, and rowHeight_ fills in where it gives none. A
        // height of 0 is a real answer and is kept; negative ones become 0.
        std::optional<double> height = d ? d->heightForRowAtIndexPath(*this, {section, row}) : std::nullopt;
        g.rows.push_back(std::max(0.0, height.value_or(rowHeight_)));
    }
    bool grouped = style_ == TableViewStyle::Grouped;
    std::optional<double> header = d ? d->heightForHeaderInSection(*this, section) : std::nullopt;
    // The default height is used only if the delegate gave none and the table is grouped or the
    // section has a title. A plain section without a title thus gets 0, while a grouped one gets
    // 22 unless the default was changed.
    if (!header && (grouped || source.titleForHeaderInSection(*this, section))) header = sectionHeaderHeight_;
    std::optional<double> footer = d ? d->heightForFooterInSection(*this, section) : std::nullopt;
    if (!footer && (grouped || source.titleForFooterInSection(*this, section))) footer = sectionFooterHeight_;
    g.header = std::max(0.0, header.value_or(0));
    g.footer = std::max(0.0, footer.value_or(0));
    return g;
}

// Asks for every count and height again, so its cost grows with all rows and not just the visible
// ones. Without a data source the table has no sections, only its header and footer views.
void TableView::rebuildGeometry() {
    geometry_.sections.clear();
    if (auto source = dataSource()) {
        int count = std::max(0, source->numberOfSectionsInTableView(*this));
        for (int s = 0; s < count; ++s) geometry_.sections.push_back(measureSection(*source, s));
    }
    geometry_.tableHeaderHeight = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    geometry_.tableFooterHeight = tableFooterView_ ? tableFooterView_->frame().height() : 0;
    // Positions follow from the heights gathered above, so this has to come last.
    geometry_.layout();
}

void TableView::refreshContentSize() {
    // Calls the base version on purpose: the override below would mark the size as fixed from
    // outside, and later refreshes would then do nothing.
    if (!contentSizeFixed_) ScrollView::setContentSize({bounds().width(), geometry_.contentHeight()});
}

void TableView::setContentSize(const Size& size) {
    contentSizeFixed_ = true;
    ScrollView::setContentSize(size);
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) const {
    return geometry_.rowRect(ip, bounds().width());
}

Rect TableView::rectForSection(int section) const {
    return geometry_.sectionRect(section, bounds().width());
}

Rect TableView::rectForHeaderInSection(int section) const {
    return geometry_.headerRect(section, bounds().width());
}

Rect TableView::rectForFooterInSection(int section) const {
    return geometry_.footerRect(section, bounds().width());
}

// Reloading and updates

void TableView::reloadData() {
    // A reload asked for while cells are being filled would empty visible_ under the loop in
    // updateVisibleCells. It is noted instead, and layoutSubviews runs it once the pass is done.
    if (fillingCells_) {
        reloadRequested_ = true;
        return;
    }
    auto keep = sharedOf(this);
    // Has to run before visible_ is emptied, since it finds the cell with the button through that
    // map.
    hideDeleteConfirmation();
    // The map is emptied before the cells are recycled, so a delegate called from recycle already
    // sees a table with no visible cells.
    auto shown = std::exchange(visible_, {});
    for (auto& [ip, cell] : shown) recycle(cell, ip);
    for (auto* views : {&headers_, &footers_}) {
        for (auto& [section, view] : *views) view->removeFromSuperview();
        views->clear();
    }
    selected_.reset();
    loaded_ = true;
    contentSizeFixed_ = false;
    rebuildGeometry();
    refreshContentSize();
    setNeedsLayout();
}

// Within beginUpdates and endUpdates the change is only recorded in the shared batch; outside, it
// is applied before the call returns. The data source must already hold the new data by the time
// it is applied.
void TableView::apply(const std::function<void(Updates&)>& record) {
    if (batchDepth_ > 0) {
        if (!batch_) batch_ = Updates{};
        record(*batch_);
        return;
    }
    Updates updates;
    record(updates);
    applyUpdates(updates);
}

void TableView::beginUpdates() {
    if (batchDepth_++ == 0) batch_ = Updates{};
}

// Nested pairs count as one, and only the outermost end applies the batch. An end without a begin
// is ignored. An empty batch is still applied, so on a loaded table an empty pair measures all
// heights again.
void TableView::endUpdates() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    Updates updates = batch_.value_or(Updates{});
    // Cleared first, and the depth is already 0, so changes made from callbacks during
    // applyUpdates do not land in this batch.
    batch_.reset();
    applyUpdates(updates);
}

// The rows are numbered as they were before the update. The animation is not used, and a row named
// twice counts once because the rows go into a set.
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& ips, TableViewRowAnimation) {
    apply([&](Updates& u) {
        for (auto& ip : ips) u.reloadedRows[ip.section].insert(ip.row);
    });
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation) {
    apply([&](Updates& u) { u.reloadedSections.insert(sections.begin(), sections.end()); });
}

// Unlike deleted and reloaded rows, inserted ones are numbered as they will be after the whole
// update, section included.
void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& ips, TableViewRowAnimation) {
    apply([&](Updates& u) {
        for (auto& ip : ips) u.insertedRows[ip.section].insert(ip.row);
    });
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& ips, TableViewRowAnimation) {
    apply([&](Updates& u) {
        for (auto& ip : ips) u.deletedRows[ip.section].insert(ip.row);
    });
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation) {
    apply([&](Updates& u) { u.insertedSections.insert(sections.begin(), sections.end()); });
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation) {
    apply([&](Updates& u) { u.deletedSections.insert(sections.begin(), sections.end()); });
}

// Checks the recorded changes against the data source, maps old positions to new ones, and moves
// the visible cells over without asking for them again. Only reloaded rows get a new cell here;
// inserted ones get theirs at the next layout pass.
void TableView::applyUpdates(const Updates& u) {
    auto source = dataSource();
    if (!source) return;
    // Nothing has been measured yet, so there are no old positions to map from.
    if (!loaded_) {
        reloadData();
        return;
    }
    auto keep = sharedOf(this);
    // The confirmed row is stored under its old position, so the button must go before visible_ is
    // renumbered.
    hideDeleteConfirmation();
    int oldCount = geometry_.sectionCount();
    int newCount = std::max(0, source->numberOfSectionsInTableView(*this));
    // With 3 old sections, 1 deleted and 2 inserted, the source must now report 4.
    bool ok = newCount == oldCount - int(u.deletedSections.size()) + int(u.insertedSections.size());
    // The set is sorted, so checking its first and last values covers all of them.
    auto inRange = [](const std::set<int>& values, int count) {
        return values.empty() || (*values.begin() >= 0 && *values.rbegin() < count);
    };
    ok = ok && inRange(u.deletedSections, oldCount) && inRange(u.reloadedSections, oldCount) &&
         inRange(u.insertedSections, newCount);

    // The new index of each old section, or -1 if it was deleted. With 3 sections, 0 deleted and 1
    // inserted, the result is {-1, 0, 2}: old 1 takes slot 0, and old 2 skips the inserted slot 1.
    std::vector<int> oldToNew(std::size_t(std::max(0, oldCount)), -1);
    if (ok) {
        int next = 0;
        for (int o = 0; o < oldCount; ++o) {
            if (u.deletedSections.count(o)) continue;
            while (u.insertedSections.count(next)) ++next;
            oldToNew[std::size_t(o)] = next++;
        }
    }
    for (int o = 0; ok && o < oldCount; ++o) {
        int s = oldToNew[std::size_t(o)];
        // Deleted and reloaded sections need no row check, since none of their old rows are
        // carried over.
        if (s < 0 || u.reloadedSections.count(o)) continue;
        const auto& deleted = rowsOf(u.deletedRows, o);
        const auto& inserted = rowsOf(u.insertedRows, s);
        int oldRows = geometry_.rowCount(o);
        int newRows = std::max(0, source->numberOfRowsInSection(*this, s));
        // A section of 5 rows with 2 deleted and 1 inserted must now have 4. One mismatch in any
        // section ends the loop and leads to the full reload below.
        ok = inRange(deleted, oldRows) && inRange(rowsOf(u.reloadedRows, o), oldRows) &&
             inRange(inserted, newRows) && newRows == oldRows - int(deleted.size()) + int(inserted.size());
    }
    if (!ok) {
        sys::Log::system("kit: table update does not match the data source's counts; reloading the table");
        reloadData();
        return;
    }

    // Takes off the deleted rows above, then steps over inserted ones in ascending order. Row 3
    // with row 1 deleted and rows 0 and 3 inserted goes to 2, then 3, then 4. The order matters,
    // because each insertion is compared with the position already shifted by the earlier ones.
    auto mapRow = [&](int o, int s, int row) {
        int r = row - int(countBelow(rowsOf(u.deletedRows, o), row));
        for (int inserted : rowsOf(u.insertedRows, s)) {
            if (inserted <= r) ++r;
        }
        return r;
    };
    // Where an old row went, or none when it went away or is reloaded.
    auto survive = [&](const IndexPath& ip) -> std::optional<IndexPath> {
        int s = oldToNew[std::size_t(ip.section)];
        if (s < 0 || u.reloadedSections.count(ip.section) ||
            rowsOf(u.deletedRows, ip.section).count(ip.row)) {
            return std::nullopt;
        }
        return IndexPath{s, mapRow(ip.section, s, ip.row)};
    };

    std::map<IndexPath, std::shared_ptr<TableViewCell>> remapped;
    std::vector<std::pair<IndexPath, std::shared_ptr<TableViewCell>>> gone, reloaded;
    for (auto& [ip, cell] : visible_) {
        auto moved = survive(ip);
        if (!moved) {
            gone.emplace_back(ip, cell);
        } else if (rowsOf(u.reloadedRows, ip.section).count(ip.row)) {
            // Filed under the new position, because the data source is asked for the replacement
            // in the new numbering.
            reloaded.emplace_back(*moved, cell);
        } else {
            remapped[*moved] = cell;
        }
    }
    // The selection follows its row. A row reloaded on its own stays selected; one that was
    // deleted, or whose section was reloaded, loses the selection.
    selected_ = selected_ ? survive(*selected_) : std::nullopt;
    visible_ = std::move(remapped);
    contentSizeFixed_ = false;
    rebuildGeometry();
    refreshContentSize();
    // These cells are reported to the delegate under their old positions, after the map and
    // geometry have changed to the new ones.
    for (auto& [ip, cell] : gone) recycle(cell, ip);
    for (auto& [ip, old] : reloaded) {
        if (!geometry_.contains(ip)) {
            recycle(old, ip);
            continue;
        }
        auto fresh = obtainCell(ip);  // the old cell is still in use here
        // The data source may hand back the very same cell, which must then stay out of the reuse
        // pool.
        if (fresh != old) recycle(old, ip);
        install(fresh, ip);
    }
    setNeedsLayout();
}

// Cells

std::shared_ptr<TableViewCell> TableView::obtainCell(const IndexPath& ip) {
    auto source = dataSource();
    // A missing data source and a null answer both end in an empty cell, so callers get a usable
    // cell in either case.
    auto cell = source ? source->cellForRowAtIndexPath(*this, ip) : nullptr;
    if (!cell) {
        sys::Log::system("kit: the table's data source gave no cell; an empty one is shown");
        cell = std::make_shared<TableViewCell>();
    }
    return cell;
}

void TableView::install(const std::shared_ptr<TableViewCell>& cell, const IndexPath& ip) {
    // A data source may return a cell that already shows another row. Its old entry is dropped so
    // that one cell never stands for two rows.
    for (auto it = visible_.begin(); it != visible_.end(); ++it) {
        if (it->second == cell && it->first != ip) {
            visible_.erase(it);
            break;
        }
    }
    // A cell that was waiting for reuse must leave the pool, or a later dequeue could hand it out
    // while it is on show.
    pool_.remove(cell.get());
    cell->setFrame(rectForRowAtIndexPath(ip));
    if (cell->superviewPointer() != this) {
        bool behindBackground = backgroundView_ && backgroundView_->superviewPointer() == this;
        // Cells go in at the bottom, just above the background view if there is one, so section
        // views added on top keep covering them.
        insertSubview(cell, behindBackground ? 1 : 0);
    }
    cell->setSelected(selected_ == ip, false);
    configureSeparator(*cell, ip);
    // Recorded before willDisplayCell, so the delegate can already look the cell up by its row.
    visible_[ip] = cell;
    if (auto d = tableDelegate()) d->willDisplayCell(*this, *cell, ip);
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell, const IndexPath& ip) {
    // The cell may have been moved into another view meanwhile, and is then left there.
    if (cell->superviewPointer() == this) cell->removeFromSuperview();
    cell->hideDeleteConfirmation();
    if (auto d = tableDelegate()) d->didEndDisplayingCell(*this, *cell, ip);
    // Enqueued after the delegate call, so a dequeue made inside that callback is not handed this
    // cell by this step.
    pool_.enqueue(cell->reuseIdentifier(), cell);
}

void TableView::configureSeparator(TableViewCell& cell, const IndexPath& ip) const {
    EdgeInsets inset = separatorInset_;
    // The last row of a grouped section gets a line over the full width: with 3 rows that is row
    // 2.
    if (style_ == TableViewStyle::Grouped && ip.row == geometry_.rowCount(ip.section) - 1) inset = {};
    cell.setSeparator(separatorStyle_ != TableViewCellSeparatorStyle::None, separatorColor_, inset);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    if (auto view = pool_.dequeue(identifier)) {
        // The static cast relies on recycle putting nothing but table view cells into the pool.
        // Only cells taken from the queue are prepared for reuse; freshly made ones are not.
        auto cell = std::static_pointer_cast<TableViewCell>(view);
        cell->prepareForReuse();
        return cell;
    }
    return std::dynamic_pointer_cast<TableViewCell>(pool_.make(identifier));
}

// The index path only selects this overload and its promise of a cell; it does not affect which
// cell is returned.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                            const IndexPath&) {
    if (auto cell = dequeueReusableCellWithIdentifier(identifier)) return cell;
    sys::Log::system("kit: no cell registered for the identifier " + identifier + "; a default cell is used");
    return std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
}

void TableView::registerCellFactory(const std::string& identifier,
                                    std::function<std::shared_ptr<TableViewCell>()> factory) {
    pool_.registerFactory(identifier,
                          [factory = std::move(factory)]() -> std::shared_ptr<View> { return factory(); });
}

void TableView::registerNib(const std::string& nibName, const std::string& identifier) {
    registerCellFactory(identifier, [nibName, identifier] {
        auto cell = Nib::loadFirst<TableViewCell>(nibName);
        // The identifier is set from the registration, so that recycling returns the cell to the
        // queue it will be dequeued from.
        if (cell) cell->setReuseIdentifier(identifier);
        return cell;
    });
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> out;
    for (auto& [ip, cell] : visible_) out.push_back(ip);
    return out;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> out;
    for (auto& [ip, cell] : visible_) out.push_back(cell);
    return out;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& ip) const {
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

// Compares addresses, so a cell that has scrolled away has no index path, even if the caller still
// holds it.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (auto& [ip, shown] : visible_) {
        if (shown.get() == &cell) return ip;
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
    // Only the height of the point counts; its horizontal position is ignored.
    return geometry_.rowAt(point.y);
}

// Layout

void TableView::layoutSubviews() {
    // A table that was never told to reload measures itself at its first layout pass with a data
    // source.
    if (!loaded_ && dataSource()) {
        loaded_ = true;
        rebuildGeometry();
    }
    refreshContentSize();
    double width = bounds().width();
    if (backgroundView_) {
        // The bounds move with the scroll offset, so this frame keeps the background still while
        // the rows pass over it.
        backgroundView_->setFrame(bounds());
        sendSubviewToBack(backgroundView_);
    }
    if (tableHeaderView_) tableHeaderView_->setFrame(Rect(0, 0, width, tableHeaderView_->frame().height()));
    if (tableFooterView_) {
        tableFooterView_->setFrame(
            Rect(0, geometry_.tableFooterTop(), width, tableFooterView_->frame().height()));
    }
    updateVisibleCells();
    updateSectionViews();
    // Runs a reload that was requested during cell filling. That reload asks for another layout
    // pass, which brings the new cells.
    if (reloadRequested_) {
        reloadRequested_ = false;
        reloadData();
    }
}

void TableView::updateVisibleCells() {
    if (!dataSource()) return;
    auto keep = sharedOf(this);
    fillingCells_ = true;
    Rect visible = bounds();
    auto wanted = geometry_.rowsBetween(visible.minY(), visible.maxY());
    for (auto it = visible_.begin(); it != visible_.end();) {
        // The binary search needs the wanted rows in ascending index path order.
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        // A copy, because erasing the entry destroys the pair that the iterator points to.
        auto [ip, cell] = *it;
        it = visible_.erase(it);
        recycle(cell, ip);
    }
    for (const auto& ip : wanted) {
        if (auto it = visible_.find(ip); it != visible_.end()) {
            // Rows already on show keep their cell, but their position, width or separator may
            // have changed since the last pass.
            it->second->setFrame(rectForRowAtIndexPath(ip));
            configureSeparator(*it->second, ip);
            continue;
        }
        install(obtainCell(ip), ip);
    }
    fillingCells_ = false;
}

void TableView::updateSectionViews() {
    auto source = dataSource();
    auto d = tableDelegate();
    Rect visible = bounds();
    double width = visible.width();
    auto sections = geometry_.sectionsBetween(visible.minY(), visible.maxY());
    // Builds the standard view for a title, and gives none if there is no title.
    auto titled = [&](const std::optional<std::string>& title) -> std::shared_ptr<View> {
        if (!title) return nullptr;
        auto holder = std::make_shared<View>();
        holder->setBackgroundColor(gfx::Color::fromRGB255(247, 247, 247));
        auto label = std::make_shared<Label>(Rect(15, 0, width - 30, 0));
        label->setFont(gfx::Font::boldSystemFont(15));
        label->setText(*title);
        label->setAutoresizingMask(AutoresizingMask::FlexibleHeight | AutoresizingMask::FlexibleWidth);
        holder->addSubview(label);
        return holder;
    };
    // Drops the views of sections out of sight, then creates missing ones and places the rest. The
    // delegate's view is tried first and the data source's title second.
    auto sync = [&](std::map<int, std::shared_ptr<View>>& views, bool header) {
        for (auto it = views.begin(); it != views.end();) {
            if (std::find(sections.begin(), sections.end(), it->first) == sections.end()) {
                it->second->removeFromSuperview();
                it = views.erase(it);
            } else {
                ++it;
            }
        }
        for (int s : sections) {
            Rect rect = header ? geometry_.headerRect(s, width) : geometry_.footerRect(s, width);
            if (rect.height() <= 0) continue;
            // This adds an empty slot for a new section, which is why the slot is erased again
            // below if no view turns up. The reference is dead after that, so the loop moves on at
            // once.
            auto& view = views[s];
            if (!view) {
                view =
                    d ? (header ? d->viewForHeaderInSection(*this, s) : d->viewForFooterInSection(*this, s))
                      : nullptr;
                if (!view && source) {
                    view = titled(header ? source->titleForHeaderInSection(*this, s)
                                         : source->titleForFooterInSection(*this, s));
                }
                if (!view) {
                    views.erase(s);
                    continue;
                }
                addSubview(view);
            }
            if (header && style_ == TableViewStyle::Plain) {
                // Plain headers stay at the top of the visible area while their section passes.
                const auto& g = geometry_.sections[std::size_t(s)];
                double top = visible.minY() + contentInset().top;
                // The lowest position that still leaves the header above the footer. For a section
                // at 100 with height 300, header 22 and no footer it is 378: at offset 200 the
                // header sits at 200, at offset 390 it stays at 378. The inner max keeps the
                // clamp's limits in order.
                double last = g.top + g.height - g.footer - g.header;
                rect.origin.y = std::clamp(top, g.top, std::max(g.top, last));
            }
            view->setFrame(rect);
        }
    };
    sync(headers_, true);
    sync(footers_, false);
}

void TableView::drawOverlay(gfx::Canvas& canvas) const {
    // Empty rows below the last one show separators unless a footer view hides them.
    if (style_ != TableViewStyle::Plain || tableFooterView_ ||
        separatorStyle_ == TableViewCellSeparatorStyle::None) {
        return;
    }
    // A row height of 0 or less falls back to 44, and the minimum of 4 limits how many lines are
    // drawn. With content ending at 100 and a step of 44, lines fall at 144, 188 and so on.
    double step = std::max(rowHeight_ > 0 ? rowHeight_ : 44.0, 4.0);
    double bottom = bounds().maxY();
    double width = bounds().width();
    for (double y = geometry_.contentHeight() + step; y <= bottom; y += step) {
        canvas.hairline({separatorInset_.left, y}, {width, y}, separatorColor_);
    }
}

// Selection and editing

void TableView::selectRowAtIndexPath(const IndexPath& ip, bool animated, TableViewScrollPosition position) {
    if (!geometry_.contains(ip)) return;
    if (selected_ && *selected_ != ip) {
        if (auto old = cellForRowAtIndexPath(*selected_)) old->setSelected(false, animated);
    }
    selected_ = ip;
    if (auto cell = cellForRowAtIndexPath(ip)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(ip, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& ip, bool animated) {
    if (selected_ == ip) selected_.reset();
    // Clears the cell's look even if another row is the selected one.
    if (auto cell = cellForRowAtIndexPath(ip)) cell->setSelected(false, animated);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& ip, TableViewScrollPosition position, bool animated) {
    if (!geometry_.contains(ip)) return;
    Rect row = rectForRowAtIndexPath(ip);
    const auto& inset = contentInset();
    // The height left between the insets. With bounds of 464 and a top inset of 64 it is 400, so a
    // row centred at 500 scrolled to the middle gives an offset of 500 - 200 - 64 = 236.
    double visibleHeight = bounds().height() - inset.top - inset.bottom;
    double y = contentOffset().y;
    switch (position) {
        case TableViewScrollPosition::Top:
            y = row.minY() - inset.top;
            break;
        case TableViewScrollPosition::Middle:
            y = row.midY() - visibleHeight / 2 - inset.top;
            break;
        case TableViewScrollPosition::Bottom:
            y = row.maxY() - visibleHeight - inset.top;
            break;
        case TableViewScrollPosition::None:
            // Without a set position the table scrolls only as far as needed, and not at all when
            // the row is already in full view.
            if (row.minY() < y + inset.top) {
                y = row.minY() - inset.top;
            } else if (row.maxY() > y + inset.top + visibleHeight) {
                y = row.maxY() - visibleHeight - inset.top;
            }
            break;
    }
    // Rows near either end cannot reach the requested position, so the offset stops at the scroll
    // limits.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

void TableView::setEditing(bool editing, bool) {
    editing_ = editing;
    if (!editing) hideDeleteConfirmation();
    for (auto& [ip, cell] : visible_) cell->setEditing(editing, false);
}

void TableView::cellTapped(TableViewCell& cell) {
    auto keep = sharedOf(this);
    // While a delete button is showing, a tap only takes it away and selects nothing.
    if (confirming_) {
        hideDeleteConfirmation();
        return;
    }
    if (!allowsSelection_) return;
    auto ip = indexPathForCell(cell);
    if (!ip) return;
    auto d = tableDelegate();
    // Tapping the selected row again reports another selection, with no deselection before it.
    if (selected_ && *selected_ != *ip) {
        auto old = *selected_;
        // Cleared before the delegate hears of it, so the table reports no selection during
        // didDeselectRowAtIndexPath.
        selected_.reset();
        if (auto oldCell = cellForRowAtIndexPath(old)) oldCell->setSelected(false, false);
        if (d) d->didDeselectRowAtIndexPath(*this, old);
    }
    selected_ = ip;
    cell.setSelected(true, false);
    if (d) d->didSelectRowAtIndexPath(*this, *ip);
}

void TableView::showDeleteConfirmation(Point location) {
    auto source = dataSource();
    auto ip = indexPathForRowAtPoint(location);
    if (!source || !ip || !source->canEditRowAtIndexPath(*this, *ip)) return;
    auto d = tableDelegate();
    auto style = d ? d->editingStyleForRowAtIndexPath(*this, *ip) : TableViewCellEditingStyle::Delete;
    auto cell = cellForRowAtIndexPath(*ip);
    if (style != TableViewCellEditingStyle::Delete || !cell) return;
    // Comes after the checks, so a swipe on a row that cannot be deleted leaves a button on
    // another row in place.
    hideDeleteConfirmation();
    std::string title = d ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, *ip) : "删除";
    // The cell receives this callback, so strong references in it could keep the cell and the
    // table alive through each other.
    std::weak_ptr<TableView> weakTable = sharedOf(this);
    std::weak_ptr<TableViewCell> weakCell = cell;
    cell->showDeleteConfirmation(title, [weakTable, weakCell] {
        auto table = weakTable.lock();
        auto c = weakCell.lock();
        if (table && c) table->commitDelete(*c);
    });
    confirming_ = ip;
    editing_ = true;
}

void TableView::hideDeleteConfirmation() {
    if (!confirming_) return;
    // The cell may be missing because its row scrolled away; recycle has then already removed the
    // button.
    if (auto cell = cellForRowAtIndexPath(*confirming_)) cell->hideDeleteConfirmation();
    confirming_.reset();
    editing_ = false;
}

void TableView::commitDelete(const TableViewCell& cell) {
    auto keep = sharedOf(this);
    // The row is looked up from the cell at the moment of the tap, not remembered from the swipe,
    // and before the data source can change anything.
    auto ip = indexPathForCell(cell);
    auto source = dataSource();
    hideDeleteConfirmation();
    if (ip && source) source->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, *ip);
}

// Decoration

void TableView::setTableHeaderView(const std::shared_ptr<View>& view) {
    // The old view is removed only if it still belongs to this table, since it may have been
    // placed elsewhere.
    if (tableHeaderView_ && tableHeaderView_->superviewPointer() == this)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = view;
    if (view) addSubview(view);
    // The height is read here and again when the geometry is rebuilt, so resizing the view later
    // has no effect on the rows until one of the two happens. All sections start below it, hence
    // the new layout.
    geometry_.tableHeaderHeight = view ? view->frame().height() : 0;
    geometry_.layout();
    refreshContentSize();
    setNeedsLayout();
}

void TableView::setTableFooterView(const std::shared_ptr<View>& view) {
    if (tableFooterView_ && tableFooterView_->superviewPointer() == this)
        tableFooterView_->removeFromSuperview();
    // Any footer view, even one without height, also stops drawOverlay from drawing lines for
    // empty rows.
    tableFooterView_ = view;
    if (view) addSubview(view);
    geometry_.tableFooterHeight = view ? view->frame().height() : 0;
    refreshContentSize();
    setNeedsLayout();
}

void TableView::setBackgroundView(const std::shared_ptr<View>& view) {
    if (backgroundView_ && backgroundView_->superviewPointer() == this)
        backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    // Index 0 puts it beneath everything else, and install counts on that when it inserts cells at
    // index 1.
    if (view) insertSubview(view, 0);
    setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    // Cells on show pick up the new style in the next layout pass, where updateVisibleCells
    // configures their separators again.
    setNeedsLayout();
}

void TableView::setSeparatorColor(const gfx::Color& color) {
    separatorColor_ = color;
    setNeedsLayout();
}

void TableView::setSeparatorInset(const EdgeInsets& inset) {
    separatorInset_ = inset;
    setNeedsLayout();
}

}  // namespace kit
