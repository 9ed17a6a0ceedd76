#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gfx/Color.h"
#include "kit/View.h"

namespace gfx {
class Image;
}

namespace kit {

class Control;
class TabBarItem;

// The bar of a tab bar controller, 49 points high: one button per item, the selected one in
// the tint colour (own, else the appearance's, else inherited); disabled items take no taps.
class TabBar : public View {
public:
    struct Appearance {
        std::optional<gfx::Color> tintColor;
        std::optional<gfx::Color> barTintColor;
        std::shared_ptr<const gfx::Image> backgroundImage;
    };
    static Appearance& appearance();
    static void resetAppearance();

    explicit TabBar(const Rect& frame = Rect());

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(const std::vector<std::shared_ptr<TabBarItem>>& items);
    std::shared_ptr<TabBarItem> selectedItem() const { return selected_.lock(); }
    void setSelectedItem(const std::shared_ptr<TabBarItem>& item);

    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    std::optional<gfx::Color> barTintColor() const;
    void setBarTintColor(const std::optional<gfx::Color>& color) { barTintColor_ = color; }
    std::shared_ptr<const gfx::Image> backgroundImage() const;
    void setBackgroundImage(std::shared_ptr<const gfx::Image> image) { backgroundImage_ = std::move(image); }
    gfx::Color itemTintColor() const;

    // Called with the index of a tab the user taps.
    void setSelectAction(std::function<void(int)> action) { selectAction_ = std::move(action); }
    // The button of tab `index` (after layout), or none.
    std::shared_ptr<Control> buttonAtIndex(int index) const;

    Size sizeThatFits(Size size) const override { return {size.width, kHeight}; }
    void layoutSubviews() override;
    void drawOwnContent(gfx::Canvas& canvas) const override;
    bool hidesWhatIsUnder() const override { return true; }
    // How far a translucent bar blurs what lies under it, in points.
    static constexpr double kFrostRadius = 12;

    static constexpr double kHeight = 49;

private:
    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::weak_ptr<TabBarItem> selected_;
    std::vector<std::shared_ptr<Control>> buttons_;
    bool translucent_ = true;
    std::optional<gfx::Color> barTintColor_;
    std::shared_ptr<const gfx::Image> backgroundImage_;
    std::function<void(int)> selectAction_;
};

}  // namespace kit
