/*
 * Holds a text with its colours and layout choices and draws it into the current graphics context.
 * The setters store a value and ask for a redraw where the look can change; a new plain text or
 * font also makes an enclosing control lay itself out again. Drawing runs from drawRect to
 * drawTextInRect, which picks a style, finds the centred box for that style and paints in the
 * colour for the current state. While an attributed text is set, text_ holds its characters, so
 * testing text_ for emptiness covers both kinds.
 */
#include "kit/Label.h"

#include <algorithm>
#include <cmath>

#include "gfx/Canvas.h"
#include "gfx/TextLayout.h"
#include "kit/Control.h"
#include "kit/GraphicsContext.h"

namespace kit {

namespace {

// A control lays its labels out (a button sizes its title label to the text).
void relayoutControl(View* parent) {
    // The cast of a null pointer gives null, so a label without a superview does nothing here.
    if (dynamic_cast<Control*>(parent)) parent->setNeedsLayout();
}

}  // namespace

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    // Wrapping, truncation and centring depend on the size of the bounds, so a drawing made for
    // one size does not suit another.
    setContentMode(ContentMode::Redraw);
}

void Label::setText(const std::string& text) {
    // The same string still has work to do while an attributed text is set: that one must go
    // before the plain text can show.
    if (text == text_ && !attributedText_) return;
    text_ = text;
    attributedText_.reset();
    setNeedsDisplay();
    relayoutControl(superviewPointer());
}

void Label::setAttributedText(const std::optional<gfx::AttributedString>& text) {
    attributedText_ = text;
    text_ = text ? text->string() : std::string();
    setNeedsDisplay();
}

void Label::setFont(const gfx::Font& font) {
    if (font == font_) return;
    font_ = font;
    setNeedsDisplay();
    relayoutControl(superviewPointer());
}

void Label::setTextColor(const gfx::Color& color) {
    if (color == textColor_) return;
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(const std::optional<gfx::Color>& color) {
    highlightedTextColor_ = color;
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    // Without a highlighted colour the state does not affect currentTextColor, so the drawing
    // stays valid.
    if (highlightedTextColor_) setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    setNeedsDisplay();
}

void Label::setTextAlignment(gfx::TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    if (lines == numberOfLines_) return;
    numberOfLines_ = std::max(0, lines);
    setNeedsDisplay();
}

void Label::setLineBreakMode(gfx::LineBreakMode mode) {
    if (mode == lineBreak_) return;
    lineBreak_ = mode;
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSize_ = adjusts;
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    setNeedsDisplay();
}

gfx::TextStyle Label::textStyle() const {
    gfx::TextStyle style;
    style.font = font_;
    style.alignment = alignment_;
    style.lineBreak = lineBreak_;
    style.numberOfLines = numberOfLines_;
    return style;
}

gfx::Color Label::currentTextColor() const {
    // Highlighting wins over the disabled grey, but only when a highlighted colour is set; a
    // highlighted, disabled label without one is drawn grey.
    if (highlighted_ && highlightedTextColor_) return *highlightedTextColor_;
    if (!enabled_) return gfx::Color::white(0.56);
    return textColor_;
}

gfx::TextStyle Label::drawingStyle(double width) const {
    gfx::TextStyle style = textStyle();
    if (adjustsFontSize_ && numberOfLines_ == 1 && minimumScaleFactor_ > 0 && !attributedText_) {
        double natural = gfx::TextLayout::width(text_, font_);
        if (natural > width && natural > 0) {
            // At 17 points and a minimum of 0.6, text 125 wide in a width of 100 gets 0.8, so 13.6
            // points. Text 200 wide would need 0.5 but stops at 0.6, and the line break mode deals
            // with what still does not fit.
            double scale = std::max(minimumScaleFactor_, width / natural);
            style.font = font_.withSize(font_.pointSize() * scale);
        }
    }
    return style;
}

Size Label::textSize(const gfx::TextStyle& style, Size constraint) const {
    if (text_.empty()) return {};
    if (attributedText_) return gfx::TextLayout::measure(*attributedText_, style, constraint);
    return gfx::TextLayout::measure(text_, style, constraint);
}

Rect Label::textBox(const Rect& rect, const gfx::TextStyle& style) const {
    // The lines that fit the height (at least one), centred: a line taller than the label loses
    // as much at its top as at its bottom, as on the platform.
    // Most labels hold their text: one layout then, as every frame draws them.
    double height = textSize(style, {rect.width(), 0}).height;
    if (height > rect.height()) {
        gfx::TextStyle oneLine = style;
        oneLine.numberOfLines = 1;
        const double lineHeight = textSize(oneLine, {rect.width(), 0}).height;
        // In a height of 20, a single line of 22 keeps its 22 and the box starts 1 above the rect;
        // with lines of 18, the text is measured again within the 20.
        height = lineHeight > rect.height() ? lineHeight : textSize(style, {rect.width(), rect.height()}).height;
    }
    return Rect(rect.x(), rect.y() + (rect.height() - height) / 2, rect.width(), height);
}

Size Label::measure(double width) const {
    return textSize(textStyle(), {width, 0});
}

Size Label::sizeThatFits(Size size) const {
    // One line is measured at its natural width, whatever width is offered: 0 sets no limit.
    Size measured = measure(numberOfLines_ == 1 ? 0 : std::max(0.0, size.width));
    return {std::ceil(measured.width), std::ceil(measured.height)};
}

Rect Label::textRectForBounds(const Rect& bounds, int) const {
    Size measured = measure(bounds.width());
    return Rect(bounds.x(), bounds.y(), std::min(std::ceil(measured.width), bounds.width()),
                std::min(std::ceil(measured.height), bounds.height()));
}

void Label::drawRect(const Rect& rect) {
    drawTextInRect(rect);
}

void Label::drawTextInRect(const Rect& rect) {
    auto* context = GraphicsContext::current();
    if (!context || text_.empty()) return;
    // The box is measured with the style that draws, so a reduced font is centred by its own
    // height.
    const gfx::TextStyle style = drawingStyle(rect.width());
    const Rect box = textBox(rect, style);
    auto& canvas = context->canvas();
    if (attributedText_) {
        canvas.drawAttributedText(*attributedText_, box, style, currentTextColor());
    } else {
        canvas.drawText(text_, box, style, currentTextColor());
    }
}

}  // namespace kit
