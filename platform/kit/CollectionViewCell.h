#pragma once

#include <memory>

#include "kit/CollectionReusableView.h"

namespace kit {

class CollectionView;

// An item of a collection view: a content view filling the cell, and the selected and
// highlighted states. Touching it highlights it; a tap tells its collection view, which selects
// the item. Views may be added to the cell itself or to its content view.
class CollectionViewCell : public CollectionReusableView {
public:
    explicit CollectionViewCell(const Rect& frame = Rect());

    const std::shared_ptr<View>& contentView() const { return contentView_; }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    // The collection view this cell is in (its superview), if any.
    std::shared_ptr<CollectionView> collectionView() const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override {}
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    std::shared_ptr<View> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace kit
