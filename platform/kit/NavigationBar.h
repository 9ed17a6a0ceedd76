#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "gfx/Color.h"
#include "kit/BarButtonItem.h"
#include "kit/TextAttributes.h"
#include "kit/View.h"

namespace gfx {
class Image;
}

namespace kit {

class Button;
class Label;
class NavigationItem;

enum class BarStyle { Default, Black };

// The bar of a navigation stack, 44 points high, showing the top item: the back control
// (titled by the previous item's back item, else its title, else "返回"), the left and right
// items, and the title or title view, centred. It lays its item views out at its next layout.
//
// Appearance: `appearance()` holds the tint, bar tint, title attributes and background images
// every bar uses where its own are unset (read when a bar lays out or draws).
class NavigationBar : public View {
public:
    struct Appearance {
        std::optional<gfx::Color> tintColor;
        std::optional<gfx::Color> barTintColor;
        std::optional<TextAttributes> titleTextAttributes;
        std::map<BarMetrics, std::shared_ptr<const gfx::Image>> backgroundImages;
    };
    static Appearance& appearance();
    static void resetAppearance();

    explicit NavigationBar(const Rect& frame = Rect());

    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(const std::vector<std::shared_ptr<NavigationItem>>& items, bool animated = false);
    void pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool animated = false);
    void popNavigationItem(bool animated = false);
    std::shared_ptr<NavigationItem> topItem() const;
    std::shared_ptr<NavigationItem> backItem() const;

    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    // Own bar tint, else the appearance's.
    std::optional<gfx::Color> barTintColor() const;
    void setBarTintColor(const std::optional<gfx::Color>& color) { barTintColor_ = color; }
    // The colour of the items: own tint, else the appearance's, else the inherited tint.
    gfx::Color itemTintColor() const;
    TextAttributes titleTextAttributes() const;
    void setTitleTextAttributes(const TextAttributes& attributes);
    void setBackgroundImage(std::shared_ptr<const gfx::Image> image, BarMetrics metrics);
    std::shared_ptr<const gfx::Image> backgroundImage(BarMetrics metrics) const;

    // What the back control does (the stack pops one screen).
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    // The back control, when one shows (after layout).
    std::shared_ptr<Button> backButton() const;
    // The label showing the title when the top item has no title view.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawOwnContent(gfx::Canvas& canvas) const override;
    bool hidesWhatIsUnder() const override { return true; }
    Rect hiddenBounds() const override;
    // The bar's background rises under the status bar.
    std::optional<Rect> ownInkBounds() const override { return std::nullopt; }
    // How far a translucent bar blurs what lies under it, in points.
    static constexpr double kFrostRadius = 12;

    static constexpr double kHeight = 44;

private:
    std::shared_ptr<View> viewForItem(const std::shared_ptr<BarButtonItem>& item);
    void place(const std::vector<std::shared_ptr<View>>& views, bool fromLeft, double& edge);

    std::vector<std::shared_ptr<NavigationItem>> items_;
    BarStyle barStyle_ = BarStyle::Default;
    bool translucent_ = true;
    std::optional<gfx::Color> barTintColor_;
    std::optional<TextAttributes> titleAttributes_;
    std::map<BarMetrics, std::shared_ptr<const gfx::Image>> backgroundImages_;
    std::function<void()> backAction_;
    std::shared_ptr<Button> backButton_;
    std::shared_ptr<Label> titleLabel_;
    std::map<const BarButtonItem*, std::shared_ptr<Button>> itemButtons_;
    std::vector<std::shared_ptr<View>> shownViews_;
};

}  // namespace kit
