#pragma once

#include <string>

#include "gfx/Font.h"
#include "gfx/Geometry.h"

// Text measuring for row heights, removal of a part of a text, and markup made plain text.
namespace ravo {

// The size `text` needs in `font` within `size` (points, fractions kept). From system 7 on it is
// the bounding rectangle with line-fragment origin, font leading and last-line truncation;
// before 7 the older single-font measure, wrapping by character.
gfx::Size sizeofWithFont(const std::string& text, const gfx::Font& font, gfx::Size size);

// `text` with every occurrence of `part` removed.
std::string stringWithReplace(const std::string& text, const std::string& part);

// `text` as a reader sees it: every tag ("<b>", "</span>", "<br/>", "<!-- -->") removed and the
// common entities (&amp; &lt; &gt; &quot; &#39; &nbsp;) decoded. A "<" that opens no tag stays.
std::string plainTextOfMarkup(const std::string& text);

}  // namespace ravo
