/*
 * Builds a message box sized to its text, centres it on a host view and takes it away by a timer
 * on the main run loop. A static list owns the toasts being shown; show adds to it, and the timer
 * or dismissAll empties it. One hook, shared by all toasts, runs at the start of show.
 */
#include "kit/Toast.h"

#include <algorithm>
#include <cmath>

#include "kit/Application.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Window.h"
#include "sys/RunLoop.h"

namespace kit {

namespace {

constexpr double kPadding = 12;

std::vector<std::shared_ptr<Toast>>& showing() {
    static std::vector<std::shared_ptr<Toast>> toasts;
    return toasts;
}

std::function<void()>& willShowHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

Toast::Toast(const std::string& text) : text_(text) {
    setUserInteractionEnabled(false);
    setBackgroundColor(gfx::Color::black().withAlpha(0.8));
    layer().setCornerRadius(6);
    label_ = std::make_shared<Label>();
    label_->setText(text);
    label_->setFont(gfx::Font::systemFont(16));
    label_->setTextColor(gfx::Color::whiteColor());
    label_->setTextAlignment(gfx::TextAlignment::Center);
    label_->setNumberOfLines(0);
    addSubview(label_);
}

void Toast::setWillShow(std::function<void()> hook) {
    willShowHook() = std::move(hook);
}

std::shared_ptr<Toast> Toast::show(const std::string& text, const std::shared_ptr<View>& view, double duration) {
    if (const auto& hook = willShowHook()) hook();
    auto toast = std::make_shared<Toast>(text);
    std::shared_ptr<View> host = view ? view : Application::shared().keyWindow();
    Rect area = host ? Rect({0, 0}, host->bounds().size) : Screen::bounds();
    // A host 320 wide allows 256 for the box, thus 232 for the text. A text measured at 100 x 20
    // then gives a box of 124 x 44.
    double maxWidth = std::max(0.0, area.width() * 0.8 - 2 * kPadding);
    Size text_size = toast->label_->sizeThatFits({maxWidth, 0});
    Size size{std::min(text_size.width, maxWidth) + 2 * kPadding, text_size.height + 2 * kPadding};
    toast->setFrame(Rect(std::round(area.midX() - size.width / 2), std::round(area.midY() - size.height / 2),
                         size.width, size.height));
    if (host) host->addSubview(toast);
    toast->showing_ = true;
    showing().push_back(toast);
    // The registry keeps the toast alive for its duration, on a view or not.
    sys::RunLoop::main().postAfter(duration, [weak = std::weak_ptr<Toast>(toast)] {
        // dismissAll may have come first: the toast is then gone, or held by a caller, in which
        // case these steps find nothing left to undo.
        auto t = weak.lock();
        if (!t) return;
        t->showing_ = false;
        t->removeFromSuperview();
        std::erase(showing(), t);
    });
    return toast;
}

void Toast::bringShownToFront() {
    // Goes oldest first, so among toasts on the same host the newest ends on top.
    for (const auto& toast : showing()) {
        if (auto host = toast->superview()) host->bringSubviewToFront(toast);
    }
}

std::vector<std::shared_ptr<Toast>> Toast::visibleToasts() {
    return showing();
}

void Toast::dismissAll() {
    // The list is emptied before views are removed, so code run by a removal sees no toast as
    // showing.
    auto all = std::move(showing());
    showing().clear();
    for (auto& toast : all) {
        toast->showing_ = false;
        toast->removeFromSuperview();
    }
}

void Toast::layoutSubviews() {
    // Takes off the padding that show added, which gives the label back its measured size.
    label_->setFrame(Rect({0, 0}, bounds().size).insetBy(kPadding, kPadding));
}

}  // namespace kit
