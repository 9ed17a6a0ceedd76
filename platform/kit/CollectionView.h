#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/CollectionReusableView.h"
#include "kit/CollectionViewCell.h"
#include "kit/CollectionViewFlowLayout.h"
#include "kit/IndexPath.h"
#include "kit/ReusePool.h"
#include "kit/ScrollView.h"

namespace kit {

class CollectionViewDataSource;
class CollectionViewDelegate;

// A scrolling grid of sections of items placed by a flow layout.
//
// Loading: the layout is computed at the collection view's next layout pass (the window's pass,
// on a later turn, or layoutIfNeeded) after `reloadData`, a width change or a change of a layout
// setting; only then are the counts and sizes asked and `contentSize` current. That pass makes
// the views of the elements that meet the bounds; elements that scroll away go to the reuse
// queue of their identifier.
//
// Dequeuing for an index path always gives a view: a free one of the identifier (after
// prepareForReuse), else a new one from the identifier's registration, made with the frame the
// layout gives the element (so a cell's constructor sees its item size), else a plain one
// (logged).
//
// The background is white until set.
//
// Touches: a tap on a cell selects its item (didSelectItemAtIndexPath, after
// didDeselectItemAtIndexPath of the item selected before); a drag scrolls and selects nothing.
class CollectionView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(const Rect& frame)>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>(const Rect& frame)>;

    // A null layout means a flow layout of default settings.
    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout);
    ~CollectionView() override;

    CollectionViewFlowLayout& collectionViewLayout() const { return *layout_; }

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<CollectionViewDataSource>& dataSource);
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<CollectionViewDelegate>& delegate);

    void registerCellFactory(const std::string& identifier, CellFactory factory);
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerCellFactory(identifier, [](const Rect& frame) { return std::make_shared<Cell>(frame); });
    }
    void registerSupplementaryViewFactory(const std::string& kind, const std::string& identifier,
                                          SupplementaryFactory factory);
    template <class ReusableView>
    void registerClassForSupplementaryView(const std::string& kind, const std::string& identifier) {
        registerSupplementaryViewFactory(
            kind, identifier, [](const Rect& frame) { return std::make_shared<ReusableView>(frame); });
    }
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                               const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
        const std::string& kind, const std::string& identifier, const IndexPath& indexPath);

    void reloadData();

    int numberOfSections() const { return layout_->numberOfSections(); }
    int numberOfItemsInSection(int section) const { return layout_->numberOfItemsInSection(section); }
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    // The cell showing the item, or none when it is not visible.
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point point) const;
    // The supplementary view showing now, or none.
    std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(const std::string& kind,
                                                                            const IndexPath& indexPath) const;

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

    void layoutSubviews() override;

    // Told by its cells.
    void cellTapped(CollectionViewCell& cell);

protected:
    void boundsSizeChanged() override;

private:
    using ElementKey = std::pair<std::string, IndexPath>;  // kind (empty for items) and index path

    std::shared_ptr<CollectionReusableView> makeView(const CollectionViewLayoutAttributes& attributes);
    void recycle(const ElementKey& key, const std::shared_ptr<CollectionReusableView>& view);
    void recycleAll();
    void updateVisibleViews();
    Rect frameFor(const std::string& kind, const IndexPath& indexPath) const;

    std::shared_ptr<CollectionViewFlowLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    std::map<std::string, CellFactory> cellFactories_;
    std::map<std::string, SupplementaryFactory> supplementaryFactories_;  // by kind + "/" + identifier
    ReusePool cellPool_;
    ReusePool supplementaryPool_;
    std::map<ElementKey, std::shared_ptr<CollectionReusableView>> visible_;
    std::optional<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool filling_ = false;
    bool reloadRequested_ = false;
};

}  // namespace kit
