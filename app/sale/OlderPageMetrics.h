#pragma once

#include <string>

#include "gfx/Font.h"
#include "gfx/Geometry.h"

// Measures shared by the older product pages and their cells.
namespace ravo {

// Whether the main screen's mode measures 640 x 1136 pixels; the older detail pages size
// their page differently on every other screen.
bool isFourInchScreen();

// The older single-font measure: `text` wrapped at any character within `width`, at most
// `height` high.
gfx::Size charWrappedSize(const std::string& text, const gfx::Font& font, double width, double height);

// Whether a reply text formatted with "%@" is empty, missing ("(null)") or JSON null ("<null>").
bool isBlankReplyText(const std::string& text);

// The height of one line of `font`: "a" measured within 2000 points by the largest height.
double oneLineHeight(const gfx::Font& font);

}  // namespace ravo
