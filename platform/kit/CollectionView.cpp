/*
 * Keeps the views on screen in step with the frames the flow layout computes. A change of data,
 * delegate or width marks the layout stale and asks for a layout pass; layoutSubviews then
 * recomputes it, sets the content size and has updateVisibleViews match visible_ to the elements
 * that meet the bounds. New views come from the data source, which may call the dequeue methods,
 * and views that leave go through recycle into the pools those methods draw from. Most queries
 * answer from visible_ and so know nothing of off-screen items, while indexPathForItemAtPoint asks
 * the layout. The selection is one index path, held apart from the cells.
 */
#include "kit/CollectionView.h"

#include <set>

#include "kit/CollectionViewDataSource.h"
#include "kit/CollectionViewDelegate.h"
#include "sys/Log.h"

namespace kit {

namespace {

// Keys both the factories and the reuse pool, so one identifier can serve headers and footers
// without mixing their views.
std::string supplementaryKey(const std::string& kind, const std::string& identifier) {
    return kind + "/" + identifier;
}

}  // namespace

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {
    setBackgroundColor(gfx::Color::whiteColor());
}

CollectionView::~CollectionView() = default;

void CollectionView::setDataSource(const std::weak_ptr<CollectionViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

// The layout goes stale because it asks this delegate for sizes and spacings, so a new delegate
// can move the items. The base class gets it too, as a scroll view delegate.
void CollectionView::setDelegate(const std::weak_ptr<CollectionViewDelegate>& delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
    layout_->invalidateLayout();
    setNeedsLayout();
}

// Registration and dequeuing

void CollectionView::registerCellFactory(const std::string& identifier, CellFactory factory) {
    cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryViewFactory(const std::string& kind, const std::string& identifier,
                                                      SupplementaryFactory factory) {
    supplementaryFactories_[supplementaryKey(kind, identifier)] = std::move(factory);
}

// An empty kind means an item. An index path the layout does not hold gives an empty rectangle,
// which a factory then receives as its frame.
Rect CollectionView::frameFor(const std::string& kind, const IndexPath& indexPath) const {
    auto attributes = kind.empty() ? layout_->layoutAttributesForItemAtIndexPath(indexPath)
                                   : layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
    return attributes ? attributes->frame : Rect();
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const IndexPath& indexPath) {
    // A reused cell is returned without a new frame; updateVisibleViews sets it once the data
    // source has handed the cell over.
    if (auto view = cellPool_.dequeue(identifier)) {
        auto cell = std::static_pointer_cast<CollectionViewCell>(view);
        cell->prepareForReuse();
        return cell;
    }
    Rect frame = frameFor({}, indexPath);
    auto it = cellFactories_.find(identifier);
    // An empty std::function counts as no registration, since calling it would throw. A factory
    // that returns null ends at the plain cell as well.
    auto cell = it != cellFactories_.end() && it->second ? it->second(frame) : nullptr;
    if (!cell) {
        sys::Log::system("kit: no collection cell registered for the identifier " + identifier +
                         "; a plain cell is used");
        cell = std::make_shared<CollectionViewCell>(frame);
    }
    // recycle files the cell under this identifier, so without it a later dequeue would look in
    // the wrong queue.
    cell->setReuseIdentifier(identifier);
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, const IndexPath& indexPath) {
    std::string key = supplementaryKey(kind, identifier);
    if (auto view = supplementaryPool_.dequeue(key)) {
        auto reusable = std::static_pointer_cast<CollectionReusableView>(view);
        reusable->prepareForReuse();
        return reusable;
    }
    Rect frame = frameFor(kind, indexPath);
    auto it = supplementaryFactories_.find(key);
    auto view = it != supplementaryFactories_.end() && it->second ? it->second(frame) : nullptr;
    if (!view) {
        sys::Log::system("kit: no supplementary view registered for " + key + "; a plain view is used");
        view = std::make_shared<CollectionReusableView>(frame);
    }
    view->setReuseIdentifier(identifier);
    return view;
}

// Loading and layout

void CollectionView::reloadData() {
    // While updateVisibleViews runs, the request is only noted and layoutSubviews carries it out
    // afterwards, so the layout and the selection do not change under the loop that is placing
    // views.
    if (filling_) {
        reloadRequested_ = true;
        return;
    }
    selected_.reset();
    layout_->invalidateLayout();
    setNeedsLayout();
}

// prepareLayout gives the content the width of the bounds, so a difference means the rows were
// broken for another width. A change of height alone keeps the layout valid.
void CollectionView::boundsSizeChanged() {
    if (layout_->collectionViewContentSize().width != bounds().width()) {
        layout_->invalidateLayout();
        setNeedsLayout();
    }
}

void CollectionView::layoutSubviews() {
    // Calls to the data source and the delegate below could release the last outside owner; this
    // reference keeps the view alive to the end of the pass.
    auto keep = sharedOf(this);
    if (!layout_->isValid()) {
        // Shown views are filed under index paths of the old layout, which may now mean other
        // items, so they go back to the pools and the data source is asked afresh.
        recycleAll();
        layout_->prepareLayout(*this);
        setContentSize(layout_->collectionViewContentSize());
    }
    updateVisibleViews();
    if (reloadRequested_) {
        reloadRequested_ = false;
        reloadData();
    }
}

std::shared_ptr<CollectionReusableView> CollectionView::makeView(
    const CollectionViewLayoutAttributes& attributes) {
    auto source = dataSource();
    if (!source) return nullptr;
    if (!attributes.isItem())
        return source->viewForSupplementaryElementOfKind(*this, attributes.kind, attributes.indexPath);
    std::shared_ptr<CollectionReusableView> cell =
        source->cellForItemAtIndexPath(*this, attributes.indexPath);
    if (!cell) {
        sys::Log::system("kit: the collection view's data source gave no cell; an empty one is shown");
        cell = std::make_shared<CollectionViewCell>(attributes.frame);
    }
    return cell;
}

// Recycles what left the bounds before making what is missing, so a cell scrolled off the top can
// be dequeued for a row entering at the bottom in the same pass. Elements that stay keep their
// view and just get their frame again.
void CollectionView::updateVisibleViews() {
    filling_ = true;
    auto wanted = layout_->layoutAttributesForElementsInRect(bounds());
    std::set<ElementKey> wantedKeys;
    for (const auto& attributes : wanted) wantedKeys.insert({attributes.kind, attributes.indexPath});
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (wantedKeys.count(it->first)) {
            ++it;
            continue;
        }
        // These are copies, because erase destroys the map entry that recycle still needs.
        auto [key, view] = *it;
        it = visible_.erase(it);
        recycle(key, view);
    }
    for (const auto& attributes : wanted) {
        ElementKey key{attributes.kind, attributes.indexPath};
        if (auto it = visible_.find(key); it != visible_.end()) {
            it->second->setFrame(attributes.frame);
            continue;
        }
        auto view = makeView(attributes);
        // A supplementary element may have no view. It stays out of visible_, so the next pass
        // asks for it again if it still meets the bounds.
        if (!view) continue;
        // A data source may hand out a view it keeps, even one shown elsewhere or waiting for reuse.
        std::erase_if(visible_, [&](const auto& entry) { return entry.second == view; });
        (attributes.isItem() ? cellPool_ : supplementaryPool_).remove(view.get());
        view->setFrame(attributes.frame);
        if (view->superviewPointer() != this) insertSubview(view, 0);
        // A reused cell may still carry the state of its former item, so the flag is set both
        // ways. With nothing selected, the comparison is false.
        if (auto* cell = dynamic_cast<CollectionViewCell*>(view.get()))
            cell->setSelected(selected_ == attributes.indexPath);
        visible_[key] = view;
    }
    filling_ = false;
}

void CollectionView::recycle(const ElementKey& key, const std::shared_ptr<CollectionReusableView>& view) {
    // A view that has since moved to another parent is left there.
    if (view->superviewPointer() == this) view->removeFromSuperview();
    // Cells are filed by identifier alone. A supplementary view without an identifier is let go
    // instead of pooled.
    if (key.first.empty()) {
        cellPool_.enqueue(view->reuseIdentifier(), view);
    } else if (!view->reuseIdentifier().empty()) {
        supplementaryPool_.enqueue(supplementaryKey(key.first, view->reuseIdentifier()), view);
    }
}

void CollectionView::recycleAll() {
    // visible_ is emptied before the first view is removed, so code run by a removal finds no
    // entry for a view on its way to a pool.
    auto shown = std::exchange(visible_, {});
    for (auto& [key, view] : shown) recycle(key, view);
}

// Queries

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    std::vector<std::shared_ptr<CollectionViewCell>> out;
    // The result follows the key order of the map, not the order in which cells appeared. Entries
    // with an empty kind hold cells, which makes the static cast valid.
    for (auto& [key, view] : visible_) {
        if (key.first.empty()) out.push_back(std::static_pointer_cast<CollectionViewCell>(view));
    }
    return out;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> out;
    for (auto& [key, view] : visible_) {
        if (key.first.empty()) out.push_back(key.second);
    }
    return out;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) const {
    auto it = visible_.find({std::string(), indexPath});
    return it == visible_.end() ? nullptr : std::static_pointer_cast<CollectionViewCell>(it->second);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    for (auto& [key, view] : visible_) {
        if (key.first.empty() && view.get() == &cell) return key.second;
    }
    return std::nullopt;
}

// The layout compares vertical bands only, so for a row of three equally tall items it returns all
// three and contains picks the one under the point. A point in a gap or on a header gives none.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) const {
    for (const auto& attributes : layout_->layoutAttributesForElementsInRect(Rect(point, Size{1, 1}))) {
        if (attributes.isItem() && attributes.frame.contains(point)) return attributes.indexPath;
    }
    return std::nullopt;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(
    const std::string& kind, const IndexPath& indexPath) const {
    auto it = visible_.find({kind, indexPath});
    return it == visible_.end() ? nullptr : it->second;
}

// Selection

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return selected_ ? std::vector<IndexPath>{*selected_} : std::vector<IndexPath>{};
}

// Works for an off-screen item too: selected_ is cleared, and the cell later made for it starts
// unselected. The delegate is not told here; cellTapped does that itself.
void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool) {
    if (selected_ != indexPath) return;
    selected_.reset();
    if (auto cell = cellForItemAtIndexPath(indexPath)) cell->setSelected(false);
}

// A second tap on the selected item skips the deselect step but reports didSelectItemAtIndexPath
// again. Nothing is selected during didDeselectItemAtIndexPath, whereas the new item already is
// during didSelectItemAtIndexPath.
void CollectionView::cellTapped(CollectionViewCell& cell) {
    auto keep = sharedOf(this);
    auto indexPath = indexPathForCell(cell);
    if (!allowsSelection_ || !indexPath) return;
    auto d = collectionDelegate();
    if (selected_ && *selected_ != *indexPath) {
        // Copied because deselecting resets selected_, and the delegate still needs the path
        // afterwards.
        auto old = *selected_;
        deselectItemAtIndexPath(old, false);
        if (d) d->didDeselectItemAtIndexPath(*this, old);
    }
    selected_ = indexPath;
    cell.setSelected(true);
    if (d) d->didSelectItemAtIndexPath(*this, *indexPath);
}

}  // namespace kit
