/*
 * Builds a bottom panel of buttons over a dimmed background and reports the chosen index to a
 * delegate. The constructor fixes the titles and their indexes; the buttons themselves are made in
 * layoutSubviews, which showInView triggers. A tap runs clickButtonAtIndex, which notifies the
 * delegate and then goes through dismissWithClickedButtonIndex. The visible_ flag guards this
 * cycle: showing works only while it is false, clicking and dismissing only while it is true.
 */
#include "kit/ActionSheet.h"

#include <algorithm>

#include "kit/ActionSheetDelegate.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/detail/Overlay.h"
#include "sys/Log.h"

namespace kit {

namespace {

constexpr double kButtonHeight = 44;
constexpr double kCancelGap = 8;

// Weak entries, so being listed doesn't keep a sheet alive. Dismissed or destroyed sheets stay
// listed until visibleSheets prunes them.
std::vector<std::weak_ptr<ActionSheet>>& shown() {
    static std::vector<std::weak_ptr<ActionSheet>> sheets;
    return sheets;
}

}  // namespace

// The order of the pushes defines the indexes, and empty titles take none: a destructive title,
// two others and a cancel title become 0, 1 to 2, and 3. With no destructive title the others
// start at 0.
ActionSheet::ActionSheet(const std::string& title, std::weak_ptr<ActionSheetDelegate> delegate,
                         const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : title_(title), delegate_(std::move(delegate)) {
    if (!destructiveButtonTitle.empty()) {
        destructiveIndex_ = 0;
        titles_.push_back(destructiveButtonTitle);
    }
    for (auto& other : otherButtonTitles) titles_.push_back(other);
    if (!cancelButtonTitle.empty()) {
        cancelIndex_ = numberOfButtons();
        titles_.push_back(cancelButtonTitle);
    }
    setBackgroundColor(gfx::Color::black().withAlpha(0.4));
    panel_ = std::make_shared<View>();
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(gfx::Font::systemFont(13));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setText(title_);
    addSubview(panel_);
    panel_->addSubview(titleLabel_);
}

void ActionSheet::setActionSheetStyle(ActionSheetStyle style) {
    style_ = style;
    buttons_.clear();
    setNeedsLayout();
}

std::string ActionSheet::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? titles_[std::size_t(index)] : std::string();
}

// Gives -1 when there are no other buttons: with only destructive and cancel, the candidate 1
// equals cancelIndex_.
int ActionSheet::firstOtherButtonIndex() const {
    int first = destructiveIndex_ == 0 ? 1 : 0;
    return first < numberOfButtons() && first != cancelIndex_ ? first : -1;
}

// Null for an index out of range, and for every index before the first layout has built the
// buttons.
std::shared_ptr<Button> ActionSheet::buttonAtIndex(int index) const {
    return index >= 0 && index < int(buttons_.size()) ? buttons_[std::size_t(index)] : nullptr;
}

// Prunes the shared list first, so the pointers then locked belong to live, visible sheets, in the
// order they were shown.
std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets() {
    std::erase_if(shown(), [](const auto& weak) {
        auto sheet = weak.lock();
        return !sheet || !sheet->visible_;
    });
    std::vector<std::shared_ptr<ActionSheet>> out;
    for (auto& weak : shown()) out.push_back(weak.lock());
    return out;
}

void ActionSheet::showInView(const std::shared_ptr<View>&) {
    if (visible_) return;
    auto self = sharedOf(this);
    if (!self) return;
    visible_ = true;
    shown().push_back(self);
    sys::Log::system("kit: action sheet \"" + title_ + "\"");
    detail::presentInOverlay(self);
    // Lays out at once so that the buttons exist when the call returns.
    layoutIfNeeded();
}

void ActionSheet::clickButtonAtIndex(int index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return;
    // Holds a reference through both steps, since the delegate may drop the last one elsewhere. If
    // the delegate dismisses the sheet itself, the call below returns early and
    // didDismissWithButtonIndex is sent just once.
    auto keep = sharedOf(this);
    if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool) {
    if (!visible_) return;
    auto keep = sharedOf(this);
    // Cleared before the delegate hears of it, so a nested dismissal does nothing and the delegate
    // may show the sheet again. The index is passed on unchecked.
    visible_ = false;
    detail::removeFromOverlay(*this);
    if (auto d = delegate()) d->didDismissWithButtonIndex(*this, index);
}

void ActionSheet::layoutSubviews() {
    bool dark = style_ == ActionSheetStyle::BlackTranslucent || style_ == ActionSheetStyle::BlackOpaque;
    gfx::Color text = dark ? gfx::Color::whiteColor() : gfx::Color(0, 122.0 / 255, 1);
    // Builds the buttons only when their number differs from the titles, so ordinary relayouts
    // keep the same objects and just move them.
    if (int(buttons_.size()) != numberOfButtons()) {
        for (auto& button : buttons_) button->removeFromSuperview();
        buttons_.clear();
        // The sheet owns its buttons and they own their handlers; a strong pointer captured here
        // would form a cycle and the sheet would never be freed.
        std::weak_ptr<ActionSheet> weak = sharedOf(this);
        for (int i = 0; i < numberOfButtons(); ++i) {
            gfx::Color color = i == destructiveIndex_ ? gfx::Color(1, 0.23, 0.19) : text;
            auto font = i == cancelIndex_ ? gfx::Font::boldSystemFont(20) : gfx::Font::systemFont(20);
            auto button = detail::dialogButton(titles_[std::size_t(i)], font, color, [weak, i] {
                if (auto sheet = weak.lock()) sheet->clickButtonAtIndex(i);
            });
            button->layer().setBorderWidth(0.5);
            button->layer().setBorderColor(gfx::Color::white(dark ? 0.3 : 0.8));
            panel_->addSubview(button);
            buttons_.push_back(button);
        }
    }
    panel_->setBackgroundColor(
        dark ? gfx::Color::white(0.1, style_ == ActionSheetStyle::BlackOpaque ? 1.0 : 0.9)
             : gfx::Color::white(0.97));
    titleLabel_->setTextColor(dark ? gfx::Color::white(0.8) : gfx::Color::white(0.56));
    double width = bounds().width();
    double y = 0;
    titleLabel_->setHidden(title_.empty());
    if (!title_.empty()) {
        // Height 0 lets the title wrap freely within 16-unit side margins. A title 16 high gives y
        // = 40, leaving 12 above and below it.
        double height = titleLabel_->sizeThatFits({width - 32, 0}).height;
        titleLabel_->setFrame(Rect(16, 12, width - 32, height));
        y = height + 24;
    }
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i == cancelIndex_) continue;
        buttons_[std::size_t(i)]->setFrame(Rect(0, y, width, kButtonHeight));
        y += kButtonHeight;
    }
    if (cancelIndex_ >= 0) {
        y += kCancelGap;
        buttons_[std::size_t(cancelIndex_)]->setFrame(Rect(0, y, width, kButtonHeight));
        y += kButtonHeight;
    }
    // y is now the total height, so the panel ends at the bottom edge. Without a title, two
    // buttons and cancel take 88 + 8 + 44 = 140.
    panel_->setFrame(Rect(0, bounds().height() - y, width, y));
}

}  // namespace kit
