#pragma once

#include "kit/Geometry.h"

namespace kit {

// The device's screen, read from sys::Device each time (tests and the shell inject it).
class Screen {
public:
    static Rect bounds();
    static double scale();
    // The bounds less the status bar (20 points at the top) while the status bar shows.
    static Rect applicationFrame();
    static constexpr double kStatusBarHeight = 20;
};

}  // namespace kit
