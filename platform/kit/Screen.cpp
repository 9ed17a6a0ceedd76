/*
 * Derives the screen rectangle, scale and usable area from the current device facts; on a 320 by
 * 480 screen with the status bar showing, applicationFrame is (0, 20, 320, 460).
 */
#include "kit/Screen.h"

#include "kit/Application.h"
#include "sys/Device.h"

namespace kit {

Rect Screen::bounds() {
    const auto& facts = sys::Device::facts();
    return Rect(0, 0, facts.screenWidth, facts.screenHeight);
}

double Screen::scale() {
    return sys::Device::facts().scale;
}

Rect Screen::applicationFrame() {
    Rect b = bounds();
    if (Application::shared().isStatusBarHidden()) return b;
    return Rect(0, kStatusBarHeight, b.width(), b.height() - kStatusBarHeight);
}

}  // namespace kit
