/*
 * Measures text and the screen for the older product pages and recognises blank reply texts. The
 * functions keep no state, and both text measures return sizes in points, so callers can compare a
 * wrapped height with a multiple of the line height.
 */
#include "sale/OlderPageMetrics.h"

#include <limits>

#include "foundation/TextHelpers.h"
#include "gfx/TextLayout.h"
#include "kit/Screen.h"

namespace ravo {

bool isFourInchScreen() {
    // Bounds are in points, so they are scaled to pixels first: 320 x 568 at scale 2 matches,
    // while the same screen reported as 568 x 320 does not.
    const kit::Rect bounds = kit::Screen::bounds();
    const double scale = kit::Screen::scale();
    return bounds.width() * scale == 640 && bounds.height() * scale == 1136;
}

gfx::Size charWrappedSize(const std::string& text, const gfx::Font& font, double width, double height) {
    gfx::TextStyle style;
    style.font = font;
    style.alignment = gfx::TextAlignment::Left;
    style.numberOfLines = 0;
    style.lineBreak = gfx::LineBreakMode::CharWrap;
    return gfx::TextLayout::measure(text, style, {width, height});
}

bool isBlankReplyText(const std::string& text) {
    return text.empty() || text == "(null)" || text == "<null>";
}

double oneLineHeight(const gfx::Font& font) {
    return sizeofWithFont("a", font, {2000, std::numeric_limits<double>::max()}).height;
}

}  // namespace ravo
