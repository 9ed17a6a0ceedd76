#pragma once

#include "gfx/Font.h"

namespace gfx {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// A range of text in UTF-16 code units, as the platform's ranges count.
struct Range {
    long location = 0;
    long length = 0;
    bool operator==(const Range&) const = default;
    static constexpr long kNotFound = -1;  // location of a range that was not found
};

// How plain text is laid out: one font, one alignment, a line limit (0 = no limit).
struct TextStyle {
    Font font;
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreak = LineBreakMode::WordWrap;
    int numberOfLines = 1;
    double lineSpacing = 0;
};

}  // namespace gfx
