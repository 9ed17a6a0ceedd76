/*
 * Builds colour values and writes them as text. Components are stored as given, even outside 0 to
 * 1; the text form clamps them.
 */
#include "gfx/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gfx {

Color Color::fromRGB255(int r, int g, int b, double alpha) {
    return Color(r / 255.0, g / 255.0, b / 255.0, alpha);
}

Color Color::white(double level, double alpha) {
    Color c(level, level, level, alpha);
    // Affects the component count alone: equality ignores it, so white(1) equals Color(1, 1, 1).
    c.grey_ = true;
    return c;
}

Color Color::pattern(std::shared_ptr<const Image> image) {
    Color c(0, 0, 0, 1);
    c.pattern_ = std::move(image);
    return c;
}

Color Color::withAlpha(double alpha) const {
    Color c = *this;
    c.a_ = alpha;
    return c;
}

std::string Color::description() const {
    if (pattern_) return "pattern";
    // Rounds to the nearest byte: 0.5 gives 127.5, hence 128 and "80".
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(r_), byte(g_), byte(b_), byte(a_));
    return text;
}

}  // namespace gfx
