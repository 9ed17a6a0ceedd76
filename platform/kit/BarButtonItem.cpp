/*
 * Holds what a bar button shows and the action it runs; the bar itself is known only as a weakly
 * held host view. Setters that affect the display store the value and ask that host for a new
 * layout. Title attributes come from two layers: one map shared by all items, and the item's own
 * map, merged over it when they are read.
 */
#include "kit/BarButtonItem.h"

#include "kit/View.h"
#include "kit/detail/Glyphs.h"

namespace kit {

namespace {

// The map is built on first use, so a call made while other static objects are being set up still
// finds it ready. Callers get a reference and edit the shared map itself.
std::map<ControlState, TextAttributes>& appearanceAttributes() {
    static std::map<ControlState, TextAttributes> attributes;
    return attributes;
}

}  // namespace

BarButtonItem::BarButtonItem(const std::string& title, BarButtonItemStyle style, Action action)
    : title_(title), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<const gfx::Image> image, BarButtonItemStyle style, Action action)
    : image_(std::move(image)), style_(style), action_(std::move(action)) {}

// Items that set no style here stay Plain. The fields are written directly because no host can be
// attached yet.
BarButtonItem::BarButtonItem(BarButtonSystemItem systemItem, Action action)
    : systemItem_(systemItem), action_(std::move(action)) {
    switch (systemItem) {
        case BarButtonSystemItem::Done:
            title_ = "完成";
            style_ = BarButtonItemStyle::Done;
            break;
        case BarButtonSystemItem::Cancel:
            title_ = "取消";
            break;
        case BarButtonSystemItem::Edit:
            title_ = "编辑";
            break;
        case BarButtonSystemItem::Save:
            title_ = "存储";
            style_ = BarButtonItemStyle::Done;
            break;
        case BarButtonSystemItem::Add:
            title_ = "添加";
            break;
        case BarButtonSystemItem::Reply:
            // The platform shows an arrow here, not a word.
            image_ = detail::replyArrow();
            break;
        case BarButtonSystemItem::Trash:
            title_ = "删除";
            break;
        case BarButtonSystemItem::Action:
            title_ = "分享";
            break;
        // Spaces get neither title nor image, so systemItem() is what tells them from an empty
        // item.
        case BarButtonSystemItem::FlexibleSpace:
        case BarButtonSystemItem::FixedSpace:
            break;
    }
}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

void BarButtonItem::changed() {
    // Without a living host the new value is just stored.
    if (auto host = host_.lock()) host->setNeedsLayout();
}

void BarButtonItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void BarButtonItem::setImage(std::shared_ptr<const gfx::Image> image) {
    image_ = std::move(image);
    changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
    customView_ = std::move(view);
    changed();
}

void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    changed();
}

void BarButtonItem::setTintColor(const std::optional<gfx::Color>& color) {
    tintColor_ = color;
    changed();
}

void BarButtonItem::setTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
    // This replaces the whole set held for the state; earlier attributes are not merged in.
    titleAttributes_[state] = attributes;
    changed();
}

TextAttributes BarButtonItem::titleTextAttributes(ControlState state) const {
    // Both layers are searched for exactly this state, so a combined state does not fall back to
    // its parts. The shared layer is read on each call, so changing it later also affects existing
    // items.
    TextAttributes result = appearanceTitleTextAttributes(state);
    auto it = titleAttributes_.find(state);
    return it == titleAttributes_.end() ? result : result.merged(it->second);
}

void BarButtonItem::setBackgroundVerticalPositionAdjustment(double adjustment, BarMetrics metrics) {
    verticalAdjustments_[metrics] = adjustment;
}

// A metric that was never set gives 0, not the value of the other metric.
double BarButtonItem::backgroundVerticalPositionAdjustment(BarMetrics metrics) const {
    auto it = verticalAdjustments_.find(metrics);
    return it == verticalAdjustments_.end() ? 0 : it->second;
}

void BarButtonItem::perform() {
    if (!enabled_ || !action_) return;
    // The action may release the last reference to this item or replace action_ while it runs.
    // Holding the item and calling a copy keeps both alive until it returns.
    auto keep = sharedOf(this);
    auto action = action_;
    action();
}

void BarButtonItem::setAppearanceTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
    appearanceAttributes()[state] = attributes;
}

TextAttributes BarButtonItem::appearanceTitleTextAttributes(ControlState state) {
    auto& all = appearanceAttributes();
    // Looking up with find avoids adding an empty entry for each state asked about.
    auto it = all.find(state);
    return it == all.end() ? TextAttributes{} : it->second;
}

void BarButtonItem::resetAppearance() {
    appearanceAttributes().clear();
}

}  // namespace kit
