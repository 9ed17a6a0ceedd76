#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gfx/Color.h"
#include "gfx/Font.h"

namespace kit {
class Button;
class View;
}  // namespace kit

// Internal to kit: what alerts and action sheets share. They show in the application's overlay
// window, above every app window, whether or not the screen that raised them is displayed.
namespace kit::detail {

void presentInOverlay(const std::shared_ptr<View>& view);
// Takes the view out of the overlay window, which hides when nothing is left in it.
void removeFromOverlay(View& view);

std::shared_ptr<Button> dialogButton(const std::string& title, const gfx::Font& font, const gfx::Color& color,
                                     std::function<void()> action);

}  // namespace kit::detail
