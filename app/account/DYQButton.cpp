/*
 * Marks the current tab by title colour alone, leaving the button's control state and background
 * unchanged.
 */
#include "account/DYQButton.h"

namespace ravo {

void DYQButton::setButtonSelectState(bool selected) {
    setTitleColor(selected ? gfx::Color::whiteColor() : gfx::Color(0.4, 198.0 / 255, 0.4),
                  kit::ControlState::Normal);
}

}  // namespace ravo
