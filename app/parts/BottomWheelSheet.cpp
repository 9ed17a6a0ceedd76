/*
 * Shows and hides a sheet by moving its frame inside a backdrop laid over the app's window. `rise`
 * makes the backdrop and puts the sheet in it; both ways of closing end in `slideAway`, which
 * animates the pair out and then removes the backdrop, taking the sheet with it. Derived sheets
 * build their content through `addButtonBarAndWheel` and supply `onclickOk`.
 */
#include "parts/BottomWheelSheet.h"

#include <functional>

#include "foundation/ColorHelpers.h"
#include "kit/Animation.h"
#include "kit/Button.h"
#include "kit/Screen.h"
#include "kit/Window.h"
#include "parts/AppWindow.h"
#include "parts/SheetBackdrop.h"

namespace ravo {

namespace {

// The bar with the two buttons, as the interface files lay it out, for a sheet `width` wide.
std::shared_ptr<kit::View> makeButtonBar(double width, std::function<void()> cancel,
                                         std::function<void()> confirm) {
    auto bar = std::make_shared<kit::View>(kit::Rect(0, 0, width, BottomWheelSheet::kBarHeight));
    bar->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    const auto addButton = [&](const char* title, double x, std::function<void()> action) {
        auto button = std::make_shared<kit::Button>(kit::Rect(x, 0, 70, BottomWheelSheet::kBarHeight),
                                                    kit::ButtonType::Custom);
        button->setTitle(title, kit::ControlState::Normal);
        button->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
        button->addTarget(kit::ControlEvent::TouchUpInside, std::move(action));
        bar->addSubview(button);
    };
    addButton("取消", 0, std::move(cancel));
    addButton("确定", width - 70, std::move(confirm));
    return bar;
}

}  // namespace

void BottomWheelSheet::rise() {
    auto window = appDelegateWindow();
    // Without a window nothing is shown, and `backdrop_` keeps its earlier value.
    if (!window) return;
    const kit::Rect screen = kit::Screen::bounds();
    auto backdrop = makeSheetBackdrop();
    backdrop_ = backdrop;
    window->addSubview(backdrop);
    backdrop->setFrame(kit::Rect(0, 0, screen.width(), screen.height()));
    // The start position, just below the bottom edge, has to be set before the animation so that
    // there is a distance to travel. On a 667-point screen the top goes from 667 to 467.
    setFrame(kit::Rect(0, screen.height(), screen.width(), kHeight));
    kit::Animation::animate(
        0.3, [this, screen] { setFrame(kit::Rect(0, screen.height() - kHeight, screen.width(), kHeight)); });
    backdrop->addSubview(kit::sharedOf(this));
}

void BottomWheelSheet::slideAwayCancelled() {
    slideAway(kit::Screen::bounds().height());
}

void BottomWheelSheet::slideAwayConfirmed() {
    // A fixed top rather than the screen's height.
    slideAway(768);
}

void BottomWheelSheet::slideAway(double top) {
    // The strong reference is captured by the completion step, so the backdrop lives until it is
    // removed. With no backdrop, only the frame change runs.
    auto backdrop = backdrop_.lock();
    kit::Animation::animate(
        0.45,
        [this, backdrop, top] {
            setFrame(kit::Rect(0, top, kit::Screen::applicationFrame().width(), kHeight));
            if (backdrop) backdrop->setAlpha(0);
        },
        // Out of sight and transparent: nothing is left on the window.
        [backdrop](bool) {
            if (backdrop) backdrop->removeFromSuperview();
        });
}

void BottomWheelSheet::oclickCancle() {
    slideAwayCancelled();
}

kit::Rect BottomWheelSheet::wheelFrame(double width) {
    // The wheel gets the remaining 156 points, from y 44 down to 200.
    return kit::Rect(0, kBarHeight, width, kHeight - kBarHeight);
}

void BottomWheelSheet::fitScreenWidth() {
    // The height is kept; only the width is replaced and the origin reset.
    setFrame(kit::Rect(0, 0, kit::Screen::bounds().width(), frame().height()));
}

void BottomWheelSheet::addButtonBarAndWheel(const std::shared_ptr<kit::View>& wheel) {
    setBackgroundColor(gfx::Color::whiteColor());
    // The sheet owns the bar, the bar its buttons and the buttons these actions, so a strong
    // reference here would keep the sheet alive for ever.
    const auto weak = kit::weakOf(this);
    addSubview(makeButtonBar(
        bounds().width(),
        [weak] {
            if (auto self = weak.lock()) self->oclickCancle();
        },
        [weak] {
            if (auto self = weak.lock()) self->onclickOk();
        }));
    addSubview(wheel);
}

}  // namespace ravo
