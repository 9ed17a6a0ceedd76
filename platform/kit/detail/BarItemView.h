#pragma once

#include <map>
#include <memory>

namespace gfx {
class Color;
class Image;
}  // namespace gfx

namespace kit {
class BarButtonItem;
class Button;
class View;
}  // namespace kit

namespace kit::detail {

// The view a bar shows for an item, the item told that `host` shows it: the item's custom view,
// else its button in `buttons` (made there on first use) showing the item's title and `image` in its
// title attributes' colour, else the item's tint, else `fallbackTint`; it is `height` high and
// as wide as the item says, else as its content (30 points at least), and 0 for a flexible space.
std::shared_ptr<View> barItemView(const std::shared_ptr<BarButtonItem>& item, View& host,
                                  std::map<const BarButtonItem*, std::shared_ptr<Button>>& buttons,
                                  const gfx::Color& fallbackTint,
                                  const std::shared_ptr<const gfx::Image>& image, double height);

}  // namespace kit::detail
