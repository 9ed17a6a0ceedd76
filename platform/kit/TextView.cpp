/*
 * Keeps the scrollable content size in step with the text, font, insets and width, draws the text
 * shifted by the scroll offset, and edits it at its end. Setters that can change the measured
 * height go through textChanged, while colour and alignment just redraw. Typed input arrives in
 * insertText or deleteBackward, and both end in replace, which asks the delegate, changes the text
 * and reports it. Focus starts in becomeFirstResponder and ends in endEditing, which set editing_
 * and show or hide the keyboard together.
 */
#include "kit/TextView.h"

#include <algorithm>
#include <cmath>

#include "gfx/Canvas.h"
#include "gfx/TextLayout.h"
#include "kit/GraphicsContext.h"
#include "kit/Keyboard.h"
#include "kit/TextViewDelegate.h"
#include "kit/detail/Utf8.h"

namespace kit {

TextView::TextView(const Rect& frame) : ScrollView(frame) {
    setContentMode(ContentMode::Redraw);
    textChanged();
}

void TextView::setDelegate(const std::weak_ptr<TextViewDelegate>& delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TextView::setText(const std::string& text) {
    text_ = text;
    // Measuring and drawing prefer the attributed text, so a leftover one would hide the new plain
    // text.
    attributedText_.reset();
    textChanged();
}

void TextView::setAttributedText(const std::optional<gfx::AttributedString>& text) {
    attributedText_ = text;
    text_ = text ? text->string() : std::string();
    textChanged();
}

void TextView::setFont(const gfx::Font& font) {
    font_ = font;
    textChanged();
}

void TextView::setTextColor(const gfx::Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextView::setTextAlignment(gfx::TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextView::setTextContainerInset(const EdgeInsets& inset) {
    containerInset_ = inset;
    textChanged();
}

gfx::TextStyle TextView::style() const {
    gfx::TextStyle s;
    s.font = font_;
    s.alignment = alignment_;
    s.lineBreak = gfx::LineBreakMode::WordWrap;
    s.numberOfLines = 0;
    return s;
}

double TextView::contentHeightForWidth(double width) const {
    double textWidth = std::max(0.0, width - containerInset_.left - containerInset_.right - 2 * kLinePadding);
    // An empty text still counts as one line. With the default insets a width of 200 leaves 190
    // for the text, and an empty view is the font's line height plus 16 high.
    double height = font_.lineHeight();
    if (!text_.empty()) {
        height = attributedText_ ? gfx::TextLayout::measure(*attributedText_, style(), {textWidth, 0}).height
                                 : gfx::TextLayout::measure(text_, style(), {textWidth, 0}).height;
    }
    return height + containerInset_.top + containerInset_.bottom;
}

Size TextView::sizeThatFits(Size size) const {
    double width = size.width > 0 ? size.width : bounds().width();
    // Rounded up so that a fractional height, say 40.2, becomes 41 and does not shave the last
    // line; the content size keeps the unrounded value.
    return {width, std::ceil(contentHeightForWidth(width))};
}

void TextView::textChanged() {
    setContentSize({bounds().width(), contentHeightForWidth(bounds().width())});
    setNeedsDisplay();
}

void TextView::boundsSizeChanged() {
    textChanged();
}

void TextView::boundsOriginChanged() {
    ScrollView::boundsOriginChanged();
    // The text is painted at the scroll offset, not moved as a subview, so every scroll step needs
    // a new drawing.
    setNeedsDisplay();
}

void TextView::drawContents(const Rect& bounds) {
    drawRect(bounds);
    auto* context = GraphicsContext::current();
    if (!context || text_.empty()) return;
    Point offset = contentOffset();
    // In view coordinates: scrolled down by 30 with a top inset of 8, the box starts at y = -22.
    // It takes the full content height, so lines further down are laid out too.
    Rect box(containerInset_.left + kLinePadding - offset.x, containerInset_.top - offset.y,
             std::max(0.0, bounds.width() - containerInset_.left - containerInset_.right - 2 * kLinePadding),
             contentSize().height);
    if (attributedText_) {
        context->canvas().drawAttributedText(*attributedText_, box, style(), textColor_);
    } else {
        context->canvas().drawText(text_, box, style(), textColor_);
    }
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto self = sharedOf(this);
    if (!self || !editable_ || !window()) return false;
    // Asked before the base class takes focus, so a refusal changes nothing.
    if (auto d = textViewDelegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    if (!ScrollView::becomeFirstResponder()) return false;
    editing_ = true;
    Keyboard::show(self);
    if (auto d = textViewDelegate()) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (auto d = textViewDelegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    endEditing();
    return true;
}

void TextView::forceResignFirstResponder() {
    if (isFirstResponder()) endEditing();
}

void TextView::endEditing() {
    // Holds the view until the end, since a delegate callback may drop the last other reference to
    // it.
    auto keep = sharedOf(this);
    // Calls the base version by name: this class's override would ask the delegate and come back
    // here.
    ScrollView::resignFirstResponder();
    editing_ = false;
    Keyboard::hide(*this);
    if (auto d = textViewDelegate()) d->textViewDidEndEditing(*this);
}

// `range` is for the delegate, in UTF-16 units, while `keepBytes` cuts the stored UTF-8. Whatever
// follows `keepBytes` is dropped, which is right only because both callers edit the end of the
// text.
void TextView::replace(gfx::Range range, const std::string& replacement, std::size_t keepBytes) {
    auto keep = sharedOf(this);
    if (auto d = textViewDelegate(); d && !d->shouldChangeTextInRange(*this, range, replacement)) return;
    text_ = text_.substr(0, keepBytes) + replacement;
    attributedText_.reset();
    textChanged();
    if (auto d = textViewDelegate()) d->textViewDidChange(*this);
}

void TextView::insertText(const std::string& text) {
    if (!editing_) return;
    replace({detail::utf16Length(text_), 0}, text, text_.size());
}

void TextView::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    std::string last = detail::characters(text_).back();
    long units = detail::utf16Length(last);
    // For "a" followed by an emoji of 4 bytes and 2 units, the delegate gets the range {1, 2} and
    // 5 - 4 = 1 byte is kept.
    replace({detail::utf16Length(text_) - units, units}, "", text_.size() - last.size());
}

void TextView::touchesEnded(const TouchSet& touches, const Event& event) {
    if (!touches.empty() && !isFirstResponder() && bounds().contains(touches.front()->locationInView(this))) {
        becomeFirstResponder();
    }
}

}  // namespace kit
