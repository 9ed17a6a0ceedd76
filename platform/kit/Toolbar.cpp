/*
 * Lays bar items out in a row and paints the bar behind them. layoutSubviews works in two passes:
 * the first gets a view for each item that is not a space and adds up the widths, the second
 * places the views once the flexible width is known. Buttons are remembered per item between
 * layouts in buttons_, and shown_ records the views placed last time so that stale ones can be
 * removed.
 */
#include "kit/Toolbar.h"

#include <algorithm>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/detail/BarItemView.h"

namespace kit {

namespace {

bool isSpace(const BarButtonItem& item) {
    auto system = item.systemItem();
    return system == BarButtonSystemItem::FlexibleSpace || system == BarButtonSystemItem::FixedSpace;
}

}  // namespace

Toolbar::Toolbar(const Rect& frame) : View(frame) {}

void Toolbar::setItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool) {
    items_.clear();
    for (auto& item : items) {
        // Null items are dropped here because layout dereferences each entry unchecked.
        if (item) items_.push_back(item);
    }
    setNeedsLayout();
}

void Toolbar::setBarTintColor(const std::optional<gfx::Color>& color) {
    barTintColor_ = color;
    setNeedsDisplay();
}

void Toolbar::setBackgroundImage(std::shared_ptr<const gfx::Image> image, ToolbarPosition position,
                                 BarMetrics metrics) {
    if (image) {
        backgroundImages_[{position, metrics}] = std::move(image);
    } else {
        backgroundImages_.erase({position, metrics});
    }
}

std::shared_ptr<const gfx::Image> Toolbar::backgroundImage(ToolbarPosition position,
                                                           BarMetrics metrics) const {
    // Tries the exact position, then Any; the metrics must match in both cases.
    for (auto p : {position, ToolbarPosition::Any}) {
        if (auto it = backgroundImages_.find({p, metrics}); it != backgroundImages_.end()) return it->second;
    }
    return nullptr;
}

std::shared_ptr<Button> Toolbar::buttonForItem(const BarButtonItem& item) const {
    auto it = buttons_.find(&item);
    return it == buttons_.end() ? nullptr : it->second;
}

Size Toolbar::sizeThatFits(Size size) const {
    return {size.width, kHeight};
}

std::shared_ptr<View> Toolbar::viewForItem(const std::shared_ptr<BarButtonItem>& item) {
    return detail::barItemView(item, *this, buttons_, tintColor(), item->image(), kHeight);
}

void Toolbar::layoutSubviews() {
    // Collects the buttons of the present items only, so replacing buttons_ with it forgets those
    // of removed items, whose addresses are the keys.
    std::map<const BarButtonItem*, std::shared_ptr<Button>> kept;
    std::vector<std::shared_ptr<View>> views;
    double used = 0;
    int flexible = 0;
    for (auto& item : items_) {
        if (isSpace(*item)) {
            // A null stands in for a space, keeping views and items_ at the same indexes for the
            // second pass.
            views.push_back(nullptr);
            if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) ++flexible;
            used += item->systemItem() == BarButtonSystemItem::FixedSpace ? item->width() : 0;
            continue;
        }
        views.push_back(viewForItem(item));
        if (auto button = buttonForItem(*item)) kept[item.get()] = button;
        used += views.back()->frame().width();
    }
    buttons_ = std::move(kept);
    for (auto& old : shown_) {
        // A view that has since moved to another parent is left alone there.
        if (std::find(views.begin(), views.end(), old) == views.end() && old->superviewPointer() == this) {
            old->removeFromSuperview();
        }
    }
    shown_.clear();

    double width = bounds().width();
    int gaps = std::max(0, int(items_.size()) - 1);
    // Bar 320 wide, a 50-wide item, a flexible space and a 60-wide item: 320 - 24 - 110 - 2 * 8 =
    // 170 for the space. The last item then starts at 248 and ends at 308, the edge margin short
    // of 320. Items too wide for the bar give 0, not a negative width.
    double flexibleWidth =
        flexible ? std::max(0.0, (width - 2 * kEdgeMargin - used - gaps * kItemSpacing) / flexible) : 0;
    double x = kEdgeMargin;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& item = *items_[i];
        if (auto& view = views[i]) {
            Rect f = view->frame();
            view->setFrame(Rect(x, (kHeight - f.height()) / 2, f.width(), f.height()));
            if (view->superviewPointer() != this) addSubview(view);
            shown_.push_back(view);
            x += f.width();
        } else {
            x += item.systemItem() == BarButtonSystemItem::FlexibleSpace ? flexibleWidth : item.width();
        }
        // Spaces get the spacing too, which is why the gaps above count all items.
        x += kItemSpacing;
    }
}

void Toolbar::drawOwnContent(gfx::Canvas& canvas) const {
    Rect area = bounds();
    if (auto image = backgroundImage(ToolbarPosition::Any, BarMetrics::Default)) {
        canvas.drawImage(*image, area);
        // An image replaces both the fill and the top hairline.
        return;
    }
    if (barTintColor_) {
        canvas.fillRect(area, *barTintColor_);
    } else if (!backgroundColor()) {
        canvas.fillRect(area, gfx::Color::white(0.97));
    }
    canvas.hairline({0, 0}, {area.width(), 0}, gfx::Color::white(0, 0.3));
}

}  // namespace kit
