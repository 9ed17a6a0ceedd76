#pragma once

#include <string>

#include "gfx/AttributedString.h"
#include "gfx/Geometry.h"
#include "gfx/TextStyle.h"

namespace gfx {

// The one text measurer (Pango with the pinned family). Layout code and tests take sizes
// from here, never from device numbers; the renderer draws text with the same layout, so
// text stays inside the boxes measured here (glyphs that reach past their advance or above
// the ascent, such as accented capitals, may overhang by a small fraction of the font size,
// as typographic bounds do on the platform).
//
// Determinism: only the pinned family's file is ever used (characters it lacks draw as boxes,
// never from another installed font), at 72 dpi so 1 point = 1 unit, unhinted, with
// unrounded glyph positions; sizes depend only on the text, the style and that font file.
//
// The model:
// - a line is ascent + descent of its largest font plus the font's leading; lines are
//   separated by the style's lineSpacing; the width is that of the widest visible line;
// - wrapping: CharWrap breaks at any character but before closing full-width punctuation
//   ("，", "、", "。"…), every other mode at words, breaking a word that is longer than the
//   line; no hyphens;
// - visible lines: at most numberOfLines (0 = any), and those that fit the constraint's height
//   (at least one); with a Truncate mode and a bounded width the last visible line is cut
//   with an ellipsis when text is left over, otherwise the rest is dropped;
// - the result never exceeds the constraint (0 = unbounded) and keeps its fractions;
// - empty text measures zero.
//
// The measuring of the original platform maps to styles like these:
// - bounding rect with line-fragment origin, font leading and last-line truncation:
//   {font, Left, TruncateTail, numberOfLines 0} in (width, height);
// - the older single-font measure: {font, Left, CharWrap, numberOfLines 0};
// - single-line width: width(text, font); the height of one line: measure("a", ...).height.
class TextLayout {
public:
    // Size of `text` laid out in `constraint` (0 width or height = unbounded), fractions kept.
    static Size measure(const std::string& text, const TextStyle& style, Size constraint);
    static Size measure(const AttributedString& text, const TextStyle& defaults, Size constraint);

    // Single-line width of `text` in `font`.
    static double width(const std::string& text, const Font& font);

    // Number of lines `text` shows at `width` (0 = unbounded), at most style.numberOfLines.
    static int lineCount(const std::string& text, const TextStyle& style, double width);
};

}  // namespace gfx
