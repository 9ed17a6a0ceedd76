#pragma once

#include <string>

#include "gfx/AttributedString.h"
#include "gfx/Geometry.h"
#include "gfx/TextStyle.h"

namespace gfx {

// The one text measurer (Pango with the pinned family). Layout code and tests take sizes
// from here, never from device numbers; the renderer draws text with the same layout, so
// text stays inside the boxes measured here.
class TextLayout {
public:
    // Size of `text` laid out in `constraint` (0 width or height = unbounded), fractions kept.
    static Size measure(const std::string& text, const TextStyle& style, Size constraint);
    static Size measure(const AttributedString& text, const TextStyle& defaults, Size constraint);

    // Single-line width of `text` in `font`.
    static double width(const std::string& text, const Font& font);

    // Number of lines `text` takes at `width`.
    static int lineCount(const std::string& text, const TextStyle& style, double width);
};

}  // namespace gfx
