/*
 * Stores what a bar shows for one screen and asks the hosting view for a new layout after each
 * change. The setters touch no bar directly, so several changes in a row can be picked up by one
 * layout, and the animated flags have no effect.
 */
#include "kit/NavigationItem.h"

#include "kit/BarButtonItem.h"
#include "kit/View.h"

namespace kit {

// The host is held weakly; an item without a living host just keeps its new values.
void NavigationItem::changed() {
    if (auto host = host_.lock()) host->setNeedsLayout();
}

void NavigationItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void NavigationItem::setTitleView(const std::shared_ptr<View>& view) {
    // The old view is taken out here because the item forgets it next. Setting the same view again
    // leaves it in place.
    if (titleView_ && titleView_ != view) titleView_->removeFromSuperview();
    titleView_ = view;
    changed();
}

void NavigationItem::setBackBarButtonItem(const std::shared_ptr<BarButtonItem>& item) {
    backItem_ = item;
    changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
    hidesBackButton_ = hides;
    changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
    return left_.empty() ? nullptr : left_.front();
}

void NavigationItem::setLeftBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated) {
    // Null becomes an empty list, not a list holding a null.
    setLeftBarButtonItems(item ? std::vector{item} : std::vector<std::shared_ptr<BarButtonItem>>{}, animated);
}

void NavigationItem::setLeftBarButtonItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool) {
    left_ = items;
    changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
    return right_.empty() ? nullptr : right_.front();
}

void NavigationItem::setRightBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated) {
    setRightBarButtonItems(item ? std::vector{item} : std::vector<std::shared_ptr<BarButtonItem>>{},
                           animated);
}

void NavigationItem::setRightBarButtonItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool) {
    right_ = items;
    changed();
}

}  // namespace kit
