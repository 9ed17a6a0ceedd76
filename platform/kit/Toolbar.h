#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "gfx/Color.h"
#include "kit/BarButtonItem.h"
#include "kit/View.h"

namespace gfx {
class Image;
}

namespace kit {

class Button;

enum class ToolbarPosition { Any, Bottom, Top };

// A bar of items, 44 points high: from left to right with the edge margin on both sides and a
// spacing between them, flexible spaces sharing what width is left, fixed spaces taking their
// width. A titled or image item shows as a button in its title attributes' colour (the
// appearance's, see BarButtonItem), else the item's tint, else the bar's tint; tapping it runs
// the item's action. The background is the background image for the position (else the one for
// any position), stretched, else the bar tint colour, else a light grey unless the view has a
// background colour.
class Toolbar : public View {
public:
    explicit Toolbar(const Rect& frame = Rect());

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool animated = false);

    const std::optional<gfx::Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(const std::optional<gfx::Color>& color);
    void setBackgroundImage(std::shared_ptr<const gfx::Image> image, ToolbarPosition position,
                            BarMetrics metrics);
    std::shared_ptr<const gfx::Image> backgroundImage(ToolbarPosition position, BarMetrics metrics) const;

    // The button showing a titled or image item (after layout), or none.
    std::shared_ptr<Button> buttonForItem(const BarButtonItem& item) const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawOwnContent(gfx::Canvas& canvas) const override;

    static constexpr double kHeight = 44;
    static constexpr double kEdgeMargin = 12;
    static constexpr double kItemSpacing = 8;

private:
    std::shared_ptr<View> viewForItem(const std::shared_ptr<BarButtonItem>& item);

    std::vector<std::shared_ptr<BarButtonItem>> items_;
    std::map<const BarButtonItem*, std::shared_ptr<Button>> buttons_;
    std::vector<std::shared_ptr<View>> shown_;
    std::optional<gfx::Color> barTintColor_;
    std::map<std::pair<ToolbarPosition, BarMetrics>, std::shared_ptr<const gfx::Image>> backgroundImages_;
};

}  // namespace kit
