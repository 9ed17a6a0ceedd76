/*
 * Holds what one tab shows and tells the view that hosts it when that changes. An item's setters
 * store the value and then call changed, which asks the host for a new layout; a bar becomes the
 * host when it lays the item out. Title attributes shared by all items live apart in one static
 * map, per control state.
 */
#include "kit/TabBarItem.h"

#include "kit/View.h"

namespace kit {

namespace {

std::map<ControlState, TextAttributes>& shared() {
    static std::map<ControlState, TextAttributes> attributes;
    return attributes;
}

}  // namespace

TabBarItem::TabBarItem(const std::string& title, std::shared_ptr<const gfx::Image> image,
                       std::shared_ptr<const gfx::Image> selectedImage)
    : title_(title), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

void TabBarItem::changed() {
    // With no host yet, or one already gone, the change is just stored for a later layout to read.
    if (auto host = host_.lock()) host->setNeedsLayout();
}

void TabBarItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void TabBarItem::setImage(std::shared_ptr<const gfx::Image> image) {
    image_ = std::move(image);
    changed();
}

void TabBarItem::setSelectedImage(std::shared_ptr<const gfx::Image> image) {
    selectedImage_ = std::move(image);
    changed();
}

void TabBarItem::setImageInsets(const EdgeInsets& insets) {
    imageInsets_ = insets;
    changed();
}

void TabBarItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    changed();
}

void TabBarItem::setBadgeValue(const std::optional<std::string>& badge) {
    badge_ = badge;
    changed();
}

void TabBarItem::setTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
    attributes_[state] = attributes;
    changed();
}

TextAttributes TabBarItem::titleTextAttributes(ControlState state) const {
    TextAttributes result = appearanceTitleTextAttributes(state);
    // States do not fall back on each other: with nothing set for Selected, a selected title does
    // not take the Normal attributes.
    auto it = attributes_.find(state);
    return it == attributes_.end() ? result : result.merged(it->second);
}

void TabBarItem::setAppearanceTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
    // No host is told, so bars pick up the change at their next layout.
    shared()[state] = attributes;
}

TextAttributes TabBarItem::appearanceTitleTextAttributes(ControlState state) {
    auto it = shared().find(state);
    return it == shared().end() ? TextAttributes{} : it->second;
}

void TabBarItem::resetAppearance() {
    shared().clear();
}

}  // namespace kit
