#pragma once

#include <pango/pangocairo.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "gfx/AttributedString.h"
#include "gfx/Geometry.h"
#include "gfx/TextStyle.h"

// Internal to gfx: the Pango state behind fonts, measurement and text drawing.
namespace gfx::detail {

using LayoutRef = std::shared_ptr<PangoLayout>;

struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double leading = 0;
};

// A text laid out in a constraint: the lines that fit and the box they take.
struct LaidText {
    LayoutRef layout;
    int visibleLines = 0;
    double leading = 0;  // added below every line
    Size size;
};

// One per thread (Pango contexts are not thread-safe), created on first use.
//
// Determinism: a private fontconfig configuration holds only the pinned family's file (with
// synthetic bold and oblique), so no other installed font is ever chosen, not even as a
// fallback (missing glyphs draw as boxes). The Pango context works at 72 dpi in absolute sizes
// (1 point = 1 unit), with hinting off, unhinted metrics, unrounded glyph positions, grey
// antialiasing and the language fixed to zh-cn: sizes keep their fractions and are the same
// on every machine with the same font file.
//
// Line model: each line is as tall as Pango's logical line (ascent + descent of its fonts)
// plus the font's leading; lines are separated by the style's extra line spacing. The width
// is that of the widest visible line.
class TextEngine {
public:
    static TextEngine& current();
    ~TextEngine();

    const PangoFontDescription* description(const Font& font);
    FontMetrics metrics(const Font& font);

    // Plain text, cached by text, style and width.
    LaidText layText(const std::string& text, const TextStyle& style, Size constraint);
    // Attributed text; the layout borrows the attachments' images, so it must not outlive `text`.
    LaidText layAttributed(const AttributedString& text, const TextStyle& defaults, Size constraint);

    // Draws the visible lines with their top-left at `origin` (source colour already set).
    static void draw(cairo_t* cr, const LaidText& laid, Point origin);

private:
    struct FontKey {
        double size;
        bool bold, italic;
        bool operator==(const FontKey&) const = default;
    };
    // What a plain-text layout depends on (the height and line limit only pick its lines).
    struct Key {
        std::string text;
        FontKey font;
        TextAlignment alignment;
        LineBreakMode lineBreak;
        double width;
        double lineSpacing;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const FontKey& k) const;
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        LayoutRef layout;
        // The last truncated variant asked for (a label draws what it measured).
        LayoutRef truncated;
        int truncatedLines = 0;
    };

    TextEngine();
    static FontKey keyOf(const Font& font);
    LayoutRef newLayout(const std::string& validText, const TextStyle& style, double width, double leading,
                        PangoAttrList* attributes = nullptr);
    LaidText fit(const LayoutRef& layout, const TextStyle& style, Size constraint, double leading,
                 Entry* entry);

    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::unordered_map<FontKey, PangoFontDescription*, Hash> descriptions_;
    std::unordered_map<FontKey, FontMetrics, Hash> metrics_;
    std::list<Entry> lru_;
    std::unordered_map<Key, std::list<Entry>::iterator, Hash> cache_;
};

}  // namespace gfx::detail
