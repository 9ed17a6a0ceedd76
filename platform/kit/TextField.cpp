/*
 * Draws and edits one line of text. Setters store a value and mark the field for redraw, and for
 * layout too where the border or the side views change. The flag editing_ ties the parts together:
 * becomeFirstResponder sets it and endEditing clears it, typing is ignored without it, and it
 * decides which side views show and which rect the text is drawn in. Layout and drawing both work
 * from the same overridable rect methods, so the text and the side views stay in step.
 */
#include "kit/TextField.h"

#include <algorithm>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "gfx/TextLayout.h"
#include "kit/GraphicsContext.h"
#include "kit/Keyboard.h"
#include "kit/TextFieldDelegate.h"
#include "kit/detail/Utf8.h"

namespace kit {

namespace {

// Left free at an end of the text when a border style is set and no side view shows there.
constexpr double kBorderPadding = 7;
const gfx::Color kPlaceholderGrey = gfx::Color::white(0.7);

// A one-line text vertically centred in `rect`.
Rect centredLine(const Rect& rect, double height) {
    // Capped so that a line taller than the rect starts at its top: 30 in a height of 20 gives an
    // offset of 0, while 20 in 44 gives 12.
    height = std::min(height, rect.height());
    return Rect(rect.x(), rect.y() + (rect.height() - height) / 2, rect.width(), height);
}

}  // namespace

TextField::TextField(const Rect& frame) : Control(frame) {
    // The border, the alignment and the centring depend on the bounds, so a drawing made for one
    // size does not serve another.
    setContentMode(ContentMode::Redraw);
}

void TextField::setText(const std::string& text) {
    // EditingChanged is not sent from here; only insertText and deleteBackward send it.
    if (text == text_) return;
    text_ = text;
    setNeedsDisplay();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    // drawPlaceholderInRect prefers the attributed placeholder, so one left over would hide the
    // new string.
    attributedPlaceholder_.reset();
    setNeedsDisplay();
}

void TextField::setAttributedPlaceholder(const std::optional<gfx::AttributedString>& placeholder) {
    attributedPlaceholder_ = placeholder;
    // The plain copy is needed because drawContents looks at placeholder_ alone to decide whether
    // to draw one.
    placeholder_ = placeholder ? placeholder->string() : std::string();
    setNeedsDisplay();
}

void TextField::setFont(const gfx::Font& font) {
    font_ = font;
    setNeedsDisplay();
}

void TextField::setTextColor(const gfx::Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(gfx::TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
    borderStyle_ = style;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setBackground(std::shared_ptr<const gfx::Image> image) {
    background_ = std::move(image);
    setNeedsDisplay();
}

void TextField::setLeftView(const std::shared_ptr<View>& view) {
    // A view that has since moved to another parent is left there, and setting the same view again
    // does not detach it. The new view is not added here: layoutSubviews does that once its mode
    // shows it.
    if (leftView_ && leftView_ != view && leftView_->superviewPointer() == this)
        leftView_->removeFromSuperview();
    leftView_ = view;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
    leftMode_ = mode;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setRightView(const std::shared_ptr<View>& view) {
    if (rightView_ && rightView_ != view && rightView_->superviewPointer() == this)
        rightView_->removeFromSuperview();
    rightView_ = view;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
    rightMode_ = mode;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
    // Only displayedText changes its result; text_ keeps the real characters.
    traits_.secureTextEntry = secure;
    setNeedsDisplay();
}

bool TextField::shows(TextFieldViewMode mode) const {
    switch (mode) {
        case TextFieldViewMode::Never:
            return false;
        case TextFieldViewMode::WhileEditing:
            return editing_;
        case TextFieldViewMode::UnlessEditing:
            return !editing_;
        case TextFieldViewMode::Always:
            return true;
    }
    return false;
}

Rect TextField::leftViewRectForBounds(const Rect& b) const {
    if (!leftView_) return Rect();
    Size s = leftView_->bounds().size;
    return Rect(b.x(), b.y() + (b.height() - s.height) / 2, s.width, s.height);
}

Rect TextField::rightViewRectForBounds(const Rect& b) const {
    if (!rightView_) return Rect();
    Size s = rightView_->bounds().size;
    return Rect(b.maxX() - s.width, b.y() + (b.height() - s.height) / 2, s.width, s.height);
}

// A side view that shows replaces the padding at its end. With a border, a width of 200 and a left
// view 30 wide, the text starts at 30 and is 200 - 30 - 7 = 163 wide. Side views wider than the
// field together give a width of 0, not a negative one.
Rect TextField::textRectForBounds(const Rect& b) const {
    double pad = borderStyle_ == TextBorderStyle::None ? 0 : kBorderPadding;
    double left = pad, right = pad;
    if (leftView_ && shows(leftMode_)) left = leftViewRectForBounds(b).maxX() - b.x();
    if (rightView_ && shows(rightMode_)) right = b.maxX() - rightViewRectForBounds(b).minX();
    return Rect(b.x() + left, b.y(), std::max(0.0, b.width() - left - right), b.height());
}

void TextField::layoutSubviews() {
    Rect b({0, 0}, bounds().size);
    // The parent check keeps repeated layouts from adding a view again, and from removing one that
    // belongs elsewhere.
    auto place = [&](const std::shared_ptr<View>& view, TextFieldViewMode mode, const Rect& rect) {
        if (!view) return;
        if (!shows(mode)) {
            if (view->superviewPointer() == this) view->removeFromSuperview();
            return;
        }
        if (view->superviewPointer() != this) addSubview(view);
        view->setFrame(rect);
    };
    place(leftView_, leftMode_, leftViewRectForBounds(b));
    place(rightView_, rightMode_, rightViewRectForBounds(b));
}

// Shared by measuring and drawing, so that the height used for centring matches the line drawn.
gfx::TextStyle TextField::style() const {
    gfx::TextStyle s;
    s.font = font_;
    s.alignment = alignment_;
    s.lineBreak = gfx::LineBreakMode::Clip;
    s.numberOfLines = 1;
    return s;
}

std::string TextField::displayedText() const {
    if (!traits_.secureTextEntry) return text_;
    std::string bullets;
    // Counts characters, not bytes, so a letter of several bytes gives one bullet.
    for (std::size_t i = 0, n = detail::characters(text_).size(); i < n; ++i) bullets += "•";
    return bullets;
}

void TextField::drawContents(const Rect& bounds) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    // A background image takes the place of the border, whatever the style.
    if (background_) {
        context->canvas().drawImage(*background_, bounds);
    } else if (borderStyle_ == TextBorderStyle::RoundedRect) {
        // The inset keeps the stroke inside the bounds: one point wide and centred on 0.5, it
        // covers 0 to 1.
        Rect box = bounds.insetBy(0.5, 0.5);
        context->canvas().fillRoundedRect(box, 5, gfx::Color::whiteColor());
        context->canvas().strokeRoundedRect(box, 5, gfx::Color::white(0.75), 1);
    } else if (borderStyle_ == TextBorderStyle::Line || borderStyle_ == TextBorderStyle::Bezel) {
        context->canvas().strokeRect(
            bounds.insetBy(0.5, 0.5),
            borderStyle_ == TextBorderStyle::Line ? gfx::Color::black() : gfx::Color::white(0.6), 1);
    }
    drawRect(bounds);
    if (!text_.empty()) {
        drawTextInRect(editing_ ? editingRectForBounds(bounds) : textRectForBounds(bounds));
    } else if (!placeholder_.empty()) {
        drawPlaceholderInRect(placeholderRectForBounds(bounds));
    }
}

void TextField::drawTextInRect(const Rect& rect) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    std::string shown = displayedText();
    // Only the height is used, for centring; the style's alignment places the text across.
    Size size = gfx::TextLayout::measure(shown, style(), {rect.width(), 0});
    context->canvas().drawText(shown, centredLine(rect, size.height), style(),
                               isEnabled() ? textColor_ : gfx::Color::white(0.56));
}

void TextField::drawPlaceholderInRect(const Rect& rect) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    if (attributedPlaceholder_) {
        Size size = gfx::TextLayout::measure(*attributedPlaceholder_, style(), {rect.width(), 0});
        context->canvas().drawAttributedText(*attributedPlaceholder_, centredLine(rect, size.height), style(),
                                             kPlaceholderGrey);
        return;
    }
    Size size = gfx::TextLayout::measure(placeholder_, style(), {rect.width(), 0});
    context->canvas().drawText(placeholder_, centredLine(rect, size.height), style(), kPlaceholderGrey);
}

// Editing

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto self = sharedOf(this);
    if (!self || !isEnabled() || !window()) return false;
    // Asked after the field's own conditions, so a disabled or windowless field does not trouble
    // its delegate.
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    if (!Control::becomeFirstResponder()) return false;
    // Set only once the base class has agreed, so a refusal leaves nothing to undo, and before the
    // delegate is told, so isEditing is already true there.
    editing_ = true;
    Keyboard::show(self);
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
    endEditing();
    return true;
}

void TextField::forceResignFirstResponder() {
    // Skips textFieldShouldEndEditing, so the delegate cannot refuse, but it still hears that
    // editing ended.
    if (isFirstResponder()) endEditing();
}

void TextField::endEditing() {
    // Holds the field while the delegate and the action handlers run, as they may drop the last
    // other reference to it.
    auto keep = sharedOf(this);
    Control::resignFirstResponder();
    editing_ = false;
    Keyboard::hide(*this);
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
}

void TextField::insertText(const std::string& text) {
    if (!editing_) return;
    // A lone newline is the return key and is not offered to shouldChangeCharactersInRange.
    if (text == "\n") {
        pressReturn();
        return;
    }
    auto keep = sharedOf(this);
    gfx::Range range{detail::utf16Length(text_), 0};
    // A delegate may set the text itself and return false; its text then stays and EditingChanged
    // is not sent.
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, range, text)) return;
    text_ += text;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvent::EditingChanged);
}

void TextField::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    auto keep = sharedOf(this);
    // The delegate's range counts UTF-16 units while text_ is cut in bytes. For "a😀" the range is
    // {1, 2}, and the resize drops 4 of 5 bytes.
    std::string last = detail::characters(text_).back();
    long lastUnits = detail::utf16Length(last);
    gfx::Range range{detail::utf16Length(text_) - lastUnits, lastUnits};
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, range, "")) return;
    text_.resize(text_.size() - last.size());
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvent::EditingChanged);
}

void TextField::pressReturn() {
    auto keep = sharedOf(this);
    if (auto d = delegate(); d && !d->textFieldShouldReturn(*this)) return;
    // Read before sending, since a handler may change what is registered. Ending this way still
    // asks textFieldShouldEndEditing.
    bool listens = hasActionsForControlEvent(ControlEvent::EditingDidEndOnExit);
    sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
    if (listens) resignFirstResponder();
}

void TextField::touchesEnded(const TouchSet& touches, const Event& event) {
    Control::touchesEnded(touches, event);
    if (touches.empty() || isFirstResponder()) return;
    // A finger lifted outside the field does not start editing.
    if (bounds().contains(touches.front()->locationInView(this))) becomeFirstResponder();
}

}  // namespace kit
