#pragma once

#include <optional>
#include <string>

#include "gfx/AttributedString.h"
#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/TextStyle.h"
#include "kit/View.h"

namespace kit {

// A read-only text: plain (one font, colour and alignment) or attributed, on one line or
// several, truncated at the tail by default, vertically centred in its bounds. Measurement
// goes through gfx::TextLayout, the same layout the drawing uses, so `sizeToFit` gives the box
// the text is drawn in (rounded up to whole points, as the platform does). Labels take no
// touches unless user interaction is switched on.
//
// Drawing: drawRect calls drawTextInRect with the bounds; subclasses may override either.
class Label : public View {
public:
    explicit Label(const Rect& frame = Rect());

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::optional<gfx::AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(const std::optional<gfx::AttributedString>& text);

    const gfx::Font& font() const { return font_; }
    void setFont(const gfx::Font& font);
    const gfx::Color& textColor() const { return textColor_; }
    void setTextColor(const gfx::Color& color);
    const std::optional<gfx::Color>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const std::optional<gfx::Color>& color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment alignment);
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    gfx::LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(gfx::LineBreakMode mode);
    // With a minimum scale factor above 0, one-line text too wide for the bounds is drawn in a
    // smaller font, down to that factor of the font size.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);

    Size sizeThatFits(Size size) const override;
    virtual Rect textRectForBounds(const Rect& bounds, int numberOfLines) const;
    virtual void drawTextInRect(const Rect& rect);
    void drawRect(const Rect& rect) override;

    // The style text is laid out with (font, alignment, line breaks, line limit).
    gfx::TextStyle textStyle() const;
    // The style the text is drawn with at `width`: a smaller font where one line must fit.
    gfx::TextStyle drawingStyle(double width) const;
    // The label's text (plain or attributed) laid out in `style` within `constraint`.
    Size textSize(const gfx::TextStyle& style, Size constraint) const;
    // The box the text is drawn in within `rect`: the rect's width, the height of the lines that
    // fit (at least one, which may overflow), vertically centred.
    Rect textBox(const Rect& rect, const gfx::TextStyle& style) const;
    // The colour the plain text is drawn in for the current state.
    gfx::Color currentTextColor() const;

private:
    Size measure(double width) const;

    std::string text_;
    std::optional<gfx::AttributedString> attributedText_;
    gfx::Font font_ = gfx::Font::systemFont(17);
    gfx::Color textColor_ = gfx::Color::black();
    std::optional<gfx::Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    int numberOfLines_ = 1;
    gfx::LineBreakMode lineBreak_ = gfx::LineBreakMode::TruncateTail;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
};

}  // namespace kit
