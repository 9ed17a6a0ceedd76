/*
 * Hosts a bottom sheet on the application window and animates it in and out. The container view
 * joins the window at construction, still transparent; show places the sheet and inserts it, hide
 * moves it away but leaves it attached, and discard, which the destructor also runs, takes
 * everything apart.
 */
#include "home/ListSheetContainer.h"

#include <vector>

#include "kit/Animation.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/View.h"
#include "kit/Window.h"
#include "parts/AppWindow.h"

namespace ravo {

namespace {

// Where a hidden sheet goes: a fixed place below every phone screen.
const kit::Rect kGoneFrame(0, 768, 0, 170);

}  // namespace

ListSheetContainer::ListSheetContainer(std::function<void()> backdropTapped)
    : subView_(std::make_shared<kit::View>()) {
    const kit::Rect screen = kit::Screen::bounds();
    subView_->setAlpha(0);
    auto backdrop =
        std::make_shared<kit::View>(kit::Rect(0, 0, screen.width(), screen.height() - kBottomBarHeight));
    backdrop->layer().setBackgroundColor(gfx::Color::white(0, 0.5));
    backdrop->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(std::move(backdropTapped)));
    subView_->addSubview(backdrop);
    if (auto window = appDelegateWindow()) window->addSubview(subView_);
}

ListSheetContainer::~ListSheetContainer() {
    discard();
}

void ListSheetContainer::show(const std::shared_ptr<kit::View>& sheet, double startHeight,
                              double shownHeight) {
    const kit::Rect screen = kit::Screen::bounds();
    // On a 320 x 568 screen a 308-point sheet gets y = 568 - 308 - 50 = 210 and ends at 518, where
    // the bottom bar begins.
    const kit::Rect shownFrame(0, screen.height() - shownHeight - kBottomBarHeight, screen.width(),
                               shownHeight);
    sheet->setFrame(kit::Rect(0, screen.height(), screen.width(), startHeight));
    subView_->setFrame(kit::Rect(0, 0, screen.width(), screen.height() - kBottomBarHeight));
    kit::Animation::animate(0.3, [&] {
        subView_->setAlpha(1);
        sheet->setFrame(shownFrame);
    });
    subView_->addSubview(sheet);
}

void ListSheetContainer::hide(kit::View& sheet) {
    kit::Animation::animate(0.45, [&] {
        kit::Rect gone = kGoneFrame;
        // Only the width is replaced, so a 308-point sheet ends 170 high at y 768.
        gone.size.width = kit::Screen::applicationFrame().width();
        sheet.setFrame(gone);
        subView_->setAlpha(0);
    });
}

void ListSheetContainer::discard() {
    // Removing a view changes the list of subviews, so the loop walks a copy.
    for (const auto& view : std::vector(subView_->subviews())) view->removeFromSuperview();
    subView_->removeFromSuperview();
}

}  // namespace ravo
