/*
 * Gives the view that stands for a bar item: the item's custom view, or a system button made on
 * first use and kept in the caller's map. Each call copies the item's present title, colours,
 * state and size to that button, so calling again is how a changed item reaches the screen.
 */
#include "kit/detail/BarItemView.h"

#include <algorithm>

#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/Label.h"

namespace kit::detail {

namespace {

constexpr double kMinimumItemWidth = 30;

}  // namespace

std::shared_ptr<View> barItemView(const std::shared_ptr<BarButtonItem>& item, View& host,
                                  std::map<const BarButtonItem*, std::shared_ptr<Button>>& buttons,
                                  const gfx::Color& fallbackTint,
                                  const std::shared_ptr<const gfx::Image>& image, double height) {
    // Set before the custom view returns, so such items know their host too.
    item->setHost(weakOf(&host));
    if (item->customView()) return item->customView();
    auto& button = buttons[item.get()];
    if (!button) {
        button = std::make_shared<Button>(ButtonType::System);
        // The button outlives this call in the map, so it holds the item weakly; once the item is
        // gone, a tap does nothing.
        std::weak_ptr<BarButtonItem> weakItem = item;
        button->addTarget(ControlEvent::TouchUpInside, [weakItem] {
            if (auto i = weakItem.lock()) i->perform();
        });
    }
    TextAttributes attributes = item->titleTextAttributes(ControlState::Normal);
    // The title attributes' colour wins, then the item's tint, then the bar's fallback.
    gfx::Color color = attributes.foregroundColor.value_or(item->tintColor().value_or(fallbackTint));
    bool done = item->style() == BarButtonItemStyle::Done;
    button->titleLabel()->setFont(
        attributes.font.value_or(done ? gfx::Font::boldSystemFont(17) : gfx::Font::systemFont(17)));
    button->setTitle(item->title(), ControlState::Normal);
    button->setTitleColor(color, ControlState::Normal);
    button->setTintColor(color);
    button->setImage(image, ControlState::Normal);
    button->setEnabled(item->isEnabled());
    button->setTag(item->tag());
    // A set width is taken as it is, even 12; otherwise a button fitting in 18 points gets 30, and
    // one needing 52 gets 52.
    double width =
        item->width() > 0 ? item->width() : std::max(button->sizeThatFits({}).width, kMinimumItemWidth);
    if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) width = 0;
    button->setFrame(Rect(0, 0, width, height));
    return button;
}

}  // namespace kit::detail
