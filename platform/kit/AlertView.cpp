/*
 * Builds a dimmed full-size view with a centred box and runs it from showing to dismissal. Button
 * titles are the source of truth: the button views are made from them during layout, and an index
 * means the same in both lists. A tap goes through clickButtonAtIndex, which tells the delegate
 * and then dismisses; dismissal leaves the overlay before the delegate hears of it. The visible_
 * flag guards both ends, so showing a visible alert or dismissing a hidden one does nothing.
 */
#include "kit/AlertView.h"

#include <algorithm>
#include <cmath>

#include "kit/AlertViewDelegate.h"
#include "kit/Button.h"
#include "kit/Keyboard.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/TextField.h"
#include "kit/detail/Overlay.h"
#include "sys/Log.h"

namespace kit {

namespace {

constexpr double kWidth = 270;
constexpr double kPadding = 16;
constexpr double kButtonHeight = 44;
const gfx::Color kButtonBlue(0, 122.0 / 255, 1);

// Weak entries, so that being listed does not keep an alert alive.
std::vector<std::weak_ptr<AlertView>>& shown() {
    static std::vector<std::weak_ptr<AlertView>> alerts;
    return alerts;
}

std::shared_ptr<Label> textLabel(const gfx::Font& font) {
    auto label = std::make_shared<Label>();
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setTextAlignment(gfx::TextAlignment::Center);
    return label;
}

}  // namespace

AlertView::AlertView(const std::string& title, const std::string& message,
                     std::weak_ptr<AlertViewDelegate> delegate, const std::string& cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles)
    : title_(title), message_(message), delegate_(std::move(delegate)) {
    if (!cancelButtonTitle.empty()) {
        titles_.push_back(cancelButtonTitle);
        cancelIndex_ = 0;
    }
    for (auto& other : otherButtonTitles) titles_.push_back(other);
    setBackgroundColor(gfx::Color::black().withAlpha(0.4));
    box_ = std::make_shared<View>();
    box_->setBackgroundColor(gfx::Color::white(0.97));
    box_->layer().setCornerRadius(7);
    box_->setClipsToBounds(true);
    titleLabel_ = textLabel(gfx::Font::boldSystemFont(17));
    titleLabel_->setText(title_);
    messageLabel_ = textLabel(gfx::Font::systemFont(13));
    messageLabel_->setText(message_);
    addSubview(box_);
    box_->addSubview(titleLabel_);
    box_->addSubview(messageLabel_);
}

void AlertView::setTitle(const std::string& title) {
    title_ = title;
    titleLabel_->setText(title);
    setNeedsLayout();
}

void AlertView::setMessage(const std::string& message) {
    message_ = message;
    messageLabel_->setText(message);
    setNeedsLayout();
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
    style_ = style;
    if (style == AlertViewStyle::Default) {
        if (field_) field_->removeFromSuperview();
        field_.reset();
    } else {
        // Switching between the plain and secure styles keeps the same field object, so pointers
        // from textFieldAtIndex stay current; going back to Default drops it.
        if (!field_) {
            field_ = std::make_shared<TextField>();
            field_->setBorderStyle(TextBorderStyle::RoundedRect);
            field_->setFont(gfx::Font::systemFont(13));
            box_->addSubview(field_);
        }
        field_->setSecureTextEntry(style == AlertViewStyle::SecureTextInput);
    }
    setNeedsLayout();
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(int index) const {
    return index == 0 ? field_ : nullptr;
}

int AlertView::addButtonWithTitle(const std::string& title) {
    titles_.push_back(title);
    setNeedsLayout();
    return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? titles_[std::size_t(index)] : std::string();
}

int AlertView::firstOtherButtonIndex() const {
    // With a cancel button and one other the answer is 1; with the cancel button alone 1 is out of
    // range and gives -1; with no cancel button it is 0, or -1 when there are no buttons.
    int first = cancelIndex_ == 0 ? 1 : 0;
    return first < numberOfButtons() ? first : -1;
}

std::shared_ptr<Button> AlertView::buttonAtIndex(int index) const {
    return index >= 0 && index < int(buttons_.size()) ? buttons_[std::size_t(index)] : nullptr;
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() {
    std::vector<std::shared_ptr<AlertView>> out;
    // Dismissed alerts stay listed until this runs. Dropping them together with the expired ones
    // first means the locks below yield live alerts.
    std::erase_if(shown(), [](const auto& weak) {
        auto alert = weak.lock();
        return !alert || !alert->visible_;
    });
    for (auto& weak : shown()) out.push_back(weak.lock());
    return out;
}

void AlertView::show() {
    if (visible_) return;
    // The overlay is handed a shared pointer, so an alert without one stays unshown and visible_
    // stays false.
    auto self = sharedOf(this);
    if (!self) return;
    visible_ = true;
    shown().push_back(self);
    sys::Log::system("kit: alert \"" + title_ + "\" \"" + message_ + "\"");
    detail::presentInOverlay(self);
    // Buttons come into being in layoutSubviews, so layout is asked for now and not left to the
    // next window update.
    layoutIfNeeded();
    if (field_) field_->becomeFirstResponder();
}

void AlertView::clickButtonAtIndex(int index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return;
    // Holds the alert through the callback and the dismissal, since either may release the last
    // other reference.
    auto keep = sharedOf(this);
    if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
    // If the delegate already dismissed the alert in its callback, visible_ is false and this call
    // returns without a second didDismissWithButtonIndex.
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool) {
    if (!visible_) return;
    auto keep = sharedOf(this);
    // Cleared before anything else is called, so a nested dismissal from the steps below stops at
    // the guard. The index is passed on unchecked.
    visible_ = false;
    if (field_) field_->forceResignFirstResponder();
    detail::removeFromOverlay(*this);
    if (auto d = delegate()) d->didDismissWithButtonIndex(*this, index);
}

void AlertView::rebuildButtons() {
    for (auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    // The alert owns its buttons, and they own these handlers; a strong pointer here would form a
    // cycle and the alert would never be freed.
    std::weak_ptr<AlertView> weak = sharedOf(this);
    for (int i = 0; i < numberOfButtons(); ++i) {
        auto font = i == cancelIndex_ ? gfx::Font::boldSystemFont(17) : gfx::Font::systemFont(17);
        auto button = detail::dialogButton(titles_[std::size_t(i)], font, kButtonBlue, [weak, i] {
            if (auto alert = weak.lock()) alert->clickButtonAtIndex(i);
        });
        button->layer().setBorderWidth(0.5);
        button->layer().setBorderColor(gfx::Color::white(0.8));
        box_->addSubview(button);
        buttons_.push_back(button);
    }
}

void AlertView::layoutSubviews() {
    // Titles are only ever appended, so comparing the counts is enough to notice a change. Code
    // that edits or removes a title must force a rebuild itself.
    if (int(buttons_.size()) != numberOfButtons()) rebuildButtons();
    double inner = kWidth - 2 * kPadding;
    double y = 20;
    // y is the running height of the box. With a title 20 high and a message 16 high, the title
    // sits at 20, the message at 44, and y ends at 64; an empty text takes no room.
    for (auto& label : {titleLabel_, messageLabel_}) {
        label->setHidden(label->text().empty());
        if (label->text().empty()) continue;
        double height = label->sizeThatFits({inner, 0}).height;
        label->setFrame(Rect(kPadding, y, inner, height));
        y += height + 4;
    }
    if (field_) {
        field_->setFrame(Rect(kPadding, y + 8, inner, 28));
        // The 36 is the gap of 8 above the field plus its height of 28.
        y += 36;
    }
    y += 12;
    // Two buttons side by side (cancel on the left) when their titles fit there; otherwise
    // stacked, cancel last.
    std::vector<int> order;
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelIndex_) order.push_back(i);
    }
    // Order does not hold the cancel button yet, hence the added 1. Each title may need at most
    // 270 / 2 - 16 = 119 points.
    const bool sideBySide = order.size() + (cancelIndex_ >= 0 ? 1 : 0) == 2 &&
                            std::all_of(buttons_.begin(), buttons_.end(), [](const auto& button) {
                                return button->sizeThatFits({}).width <= kWidth / 2 - kPadding;
                            });
    // With cancel at 0 and one other button, a row gives 0, 1; with two others, the stack gives 1,
    // 2, 0.
    if (cancelIndex_ >= 0) order.insert(sideBySide ? order.begin() : order.end(), cancelIndex_);
    if (sideBySide) {
        for (std::size_t k = 0; k < 2; ++k) {
            buttons_[std::size_t(order[k])]->setFrame(
                Rect(double(k) * kWidth / 2, y, kWidth / 2, kButtonHeight));
        }
        y += kButtonHeight;
    } else {
        for (int index : order) {
            buttons_[std::size_t(index)]->setFrame(Rect(0, y, kWidth, kButtonHeight));
            y += kButtonHeight;
        }
    }
    // y is now the full height of the box, which is centred in what the keyboard leaves free. A
    // box 120 high in a 320 x 480 area without keyboard lands at 25, 180.
    Rect area({0, 0}, bounds().size);
    if (Keyboard::isVisible()) area.size.height -= Keyboard::kHeight;
    box_->setFrame(
        Rect(std::round((area.width() - kWidth) / 2), std::round((area.height() - y) / 2), kWidth, y));
}

}  // namespace kit
