#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "gfx/Color.h"
#include "kit/ControlState.h"
#include "kit/Object.h"
#include "kit/TextAttributes.h"

namespace gfx {
class Image;
}

namespace kit {

class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };
enum class BarButtonSystemItem {
    Done,
    Cancel,
    Edit,
    Save,
    Add,
    FlexibleSpace,
    FixedSpace,
    Reply,
    Trash,
    Action
};
enum class BarMetrics { Default, Compact };

// A button on a navigation bar or toolbar: a title, an image, a system item or a custom view,
// with an action called when it is tapped (target-action). System items show their Chinese
// titles ("完成", "取消", "删除" for trash, "回复" for reply, ...). Changes show at the bar's next
// layout.
//
// Appearance: `setAppearanceTitleTextAttributes` sets the title attributes of every item for a
// state, from then on (an item's own attributes win).
class BarButtonItem : public Object {
public:
    using Action = std::function<void()>;

    BarButtonItem() = default;
    BarButtonItem(const std::string& title, BarButtonItemStyle style, Action action = {});
    BarButtonItem(std::shared_ptr<const gfx::Image> image, BarButtonItemStyle style, Action action = {});
    BarButtonItem(BarButtonSystemItem systemItem, Action action = {});
    explicit BarButtonItem(std::shared_ptr<View> customView);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::shared_ptr<const gfx::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const gfx::Image> image);
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style) { style_ = style; }
    std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    const Action& action() const { return action_; }
    void setAction(Action action) { action_ = std::move(action); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    const std::optional<gfx::Color>& tintColor() const { return tintColor_; }
    void setTintColor(const std::optional<gfx::Color>& color);

    void setTitleTextAttributes(const TextAttributes& attributes, ControlState state);
    // The item's own attributes for the state, else the appearance's.
    TextAttributes titleTextAttributes(ControlState state) const;
    void setBackgroundVerticalPositionAdjustment(double adjustment, BarMetrics metrics);
    double backgroundVerticalPositionAdjustment(BarMetrics metrics) const;

    // Runs the action.
    void perform();

    static void setAppearanceTitleTextAttributes(const TextAttributes& attributes, ControlState state);
    static TextAttributes appearanceTitleTextAttributes(ControlState state);
    static void resetAppearance();

    // The bar showing this item, told about changes.
    void setHost(const std::weak_ptr<View>& host) { host_ = host; }

private:
    void changed();

    std::string title_;
    std::shared_ptr<const gfx::Image> image_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    std::optional<BarButtonSystemItem> systemItem_;
    std::shared_ptr<View> customView_;
    Action action_;
    bool enabled_ = true;
    long tag_ = 0;
    double width_ = 0;
    std::optional<gfx::Color> tintColor_;
    std::map<ControlState, TextAttributes> titleAttributes_;
    std::map<BarMetrics, double> verticalAdjustments_;
    std::weak_ptr<View> host_;
};

}  // namespace kit
