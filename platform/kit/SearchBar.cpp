/*
 * Assembles a bar from a text field, a cancel button and a background image, and turns their
 * events into calls on the bar's delegate. Editing questions and notices pass through the
 * FieldDelegate adapter, while text changes and cancel taps arrive through control targets. Text,
 * placeholder and keyboard settings are kept in the field alone, and the bar's accessors forward
 * to it. The delegate is weak and looked up for each event, so it can be set late or go away;
 * without one, editing is allowed.
 */
#include "kit/SearchBar.h"

#include <algorithm>

#include "gfx/Canvas.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/SearchBarDelegate.h"
#include "kit/TextField.h"
#include "kit/TextFieldDelegate.h"
#include "kit/detail/Glyphs.h"
#include "sys/Device.h"

namespace kit {

namespace {
constexpr double kMargin = 8;
constexpr double kFieldHeight = 28;
}  // namespace

// Passes the inner field's editing to the bar's delegate.
class SearchBar::FieldDelegate : public TextFieldDelegate {
public:
    explicit FieldDelegate(SearchBar* bar) : bar_(bar) {}

    bool textFieldShouldBeginEditing(TextField&) override {
        auto d = bar_->delegate();
        return !d || d->searchBarShouldBeginEditing(*bar_);
    }
    void textFieldDidBeginEditing(TextField&) override {
        if (auto d = bar_->delegate()) d->searchBarTextDidBeginEditing(*bar_);
    }
    bool textFieldShouldEndEditing(TextField&) override {
        auto d = bar_->delegate();
        return !d || d->searchBarShouldEndEditing(*bar_);
    }
    void textFieldDidEndEditing(TextField&) override {
        if (auto d = bar_->delegate()) d->searchBarTextDidEndEditing(*bar_);
    }
    bool shouldChangeCharactersInRange(TextField&, gfx::Range range,
                                       const std::string& replacement) override {
        auto d = bar_->delegate();
        return !d || d->shouldChangeTextInRange(*bar_, range, replacement);
    }
    // Reports the search and answers false, with or without a delegate. Nothing here ends editing,
    // so a delegate that wants the keyboard gone has to resign the bar itself.
    bool textFieldShouldReturn(TextField&) override {
        if (auto d = bar_->delegate()) d->searchBarSearchButtonClicked(*bar_);
        return false;
    }

private:
    SearchBar* bar_;  // the bar owns this adapter
};

SearchBar::SearchBar(const Rect& frame) : View(frame) {
    background_ = std::make_shared<ImageView>();
    field_ = std::make_shared<TextField>();
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setFont(gfx::Font::systemFont(14));
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setEnablesReturnKeyAutomatically(true);
    auto magnifier = std::make_shared<ImageView>(detail::magnifier());
    magnifier->setFrame(Rect(0, 0, 26, kFieldHeight));
    magnifier->setTintColor(gfx::Color::white(0.56));
    field_->setLeftView(magnifier);
    field_->setLeftViewMode(TextFieldViewMode::Always);
    fieldDelegate_ = std::make_shared<FieldDelegate>(this);
    field_->setDelegate(fieldDelegate_);
    // The field and the button belong to the bar, so their handlers capture a plain pointer; a
    // strong one would keep the bar alive in a cycle.
    field_->addTarget(ControlEvent::EditingChanged, [this] {
        if (auto d = delegate()) d->textDidChange(*this, field_->text());
    });
    cancel_ = std::make_shared<Button>(ButtonType::System);
    cancel_->setTitle("取消", ControlState::Normal);
    // Matches the initial showsCancel_ of false; setShowsCancelButton changes both together.
    cancel_->setHidden(true);
    cancel_->addTarget(ControlEvent::TouchUpInside, [this] {
        if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
    });
    View* host = this;
    if (sys::Device::majorVersion() >= 7) {
        container_ = std::make_shared<View>(Rect({0, 0}, bounds().size));
        addSubview(container_);
        host = container_.get();
    }
    // The background goes in first so that the field and the button lie above it.
    host->addSubview(background_);
    host->addSubview(field_);
    host->addSubview(cancel_);
}

std::string SearchBar::text() const {
    return field_->text();
}

void SearchBar::setText(const std::string& text) {
    field_->setText(text);
}

std::string SearchBar::placeholder() const {
    return field_->placeholder();
}

void SearchBar::setPlaceholder(const std::string& placeholder) {
    field_->setPlaceholder(placeholder);
}

// The animation argument is ignored. The button is shown or hidden at once, and the field gets its
// new width at the next layout.
void SearchBar::setShowsCancelButton(bool shows, bool) {
    showsCancel_ = shows;
    cancel_->setHidden(!shows);
    setNeedsLayout();
}

void SearchBar::setBackgroundImage(std::shared_ptr<const gfx::Image> image) {
    // Copied before the move below; in the other order the member would be left null and
    // drawOwnContent would paint the tint.
    backgroundImage_ = image;
    background_->setImage(std::move(image));
}

AutocapitalizationType SearchBar::autocapitalizationType() const {
    return field_->autocapitalizationType();
}

void SearchBar::setAutocapitalizationType(AutocapitalizationType type) {
    field_->setAutocapitalizationType(type);
}

KeyboardType SearchBar::keyboardType() const {
    return field_->keyboardType();
}

void SearchBar::setKeyboardType(KeyboardType type) {
    field_->setKeyboardType(type);
}

// The field does the editing, so focus goes to it rather than to the bar.
bool SearchBar::becomeFirstResponder() {
    return field_->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder() {
    return field_->resignFirstResponder();
}

// Places the button from the right edge and gives the field what is left. In a 320 by 44 bar with
// a button that needs 34, the width is raised to 40, the button starts at 272, `right` falls from
// 312 to 264, and the field runs from 8 with width 256.
void SearchBar::layoutSubviews() {
    Rect b({0, 0}, bounds().size);
    // The parts can be reached from outside and may have been taken out or moved, so the container
    // is sized only while it is still this bar's own subview.
    if (container_ && container_->superviewPointer() == this) container_->setFrame(b);
    if (background_->superviewPointer()) background_->setFrame(b);
    double right = b.width() - kMargin;
    if (showsCancel_) {
        Size size = cancel_->sizeThatFits({});
        double width = std::max(size.width, 40.0);
        cancel_->setFrame(Rect(right - width, (b.height() - 30) / 2, width, 30));
        right -= width + kMargin;
    }
    // In a very narrow bar the width stops at zero instead of turning negative.
    field_->setFrame(
        Rect(kMargin, (b.height() - kFieldHeight) / 2, std::max(0.0, right - kMargin), kFieldHeight));
}

void SearchBar::drawOwnContent(gfx::Canvas& canvas) const {
    // An image or a background colour replaces the tint entirely, so barTint_ shows only when
    // neither is set.
    if (backgroundImage_ || backgroundColor()) return;
    canvas.fillRect(Rect({0, 0}, bounds().size), barTint_.value_or(gfx::Color::fromRGB255(201, 201, 206)));
}

}  // namespace kit
