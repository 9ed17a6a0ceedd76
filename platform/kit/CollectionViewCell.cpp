/*
 * Turns touches on a cell into a highlight and, when they end, into a call to the collection view
 * found through its superview. The cell decides nothing about selection: cellTapped there checks
 * allowsSelection and calls setSelected back. A cell outside a collection view ignores the tap.
 */
#include "kit/CollectionViewCell.h"

#include "kit/CollectionView.h"

namespace kit {

CollectionViewCell::CollectionViewCell(const Rect& frame)
    : CollectionReusableView(frame), contentView_(std::make_shared<View>(Rect(Point(), frame.size))) {
    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    View::addSubview(contentView_);
}

void CollectionViewCell::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setNeedsDisplay();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

std::shared_ptr<CollectionView> CollectionViewCell::collectionView() const {
    return std::dynamic_pointer_cast<CollectionView>(superview());
}

void CollectionViewCell::touchesBegan(const TouchSet&, const Event&) {
    auto collection = collectionView();
    if (collection && collection->allowsSelection()) setHighlighted(true);
}

void CollectionViewCell::touchesEnded(const TouchSet&, const Event&) {
    // Cleared before the tap is passed on, so the delegate meets a cell that is no longer
    // highlighted.
    setHighlighted(false);
    if (auto collection = collectionView()) collection->cellTapped(*this);
}

void CollectionViewCell::touchesCancelled(const TouchSet&, const Event&) {
    setHighlighted(false);
}

}  // namespace kit
