/*
 * Offers three buttons in a panel that slides up from the bottom, and reports which was tapped.
 * The registered function builds the panel, create() loads it, and showWithOnClick stores the
 * block and hangs the panel in a backdrop on the window. Each button leads to onclick, which
 * slides the panel out, fades the backdrop and calls the block. The window holds the backdrop and
 * the backdrop holds the panel, so the panel's own link back is weak.
 */
#include "parts/RVPhotoChooseView.h"

#include <string>
#include <vector>

#include "foundation/ColorHelpers.h"
#include "kit/Animation.h"
#include "kit/Button.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/Window.h"
#include "parts/AppWindow.h"
#include "parts/SheetBackdrop.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVPhotoChooseView";
constexpr double kShownHeight = 170;
// The slide-out ends at a fixed top rather than at the screen's height.
constexpr double kGoneTop = 768;

}  // namespace

void RVPhotoChooseView::registerNib() {
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>&) {
        const double width = kit::Screen::bounds().width();
        auto chooser = std::make_shared<RVPhotoChooseView>(kit::Rect(0, 0, width, kShownHeight));
        chooser->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
        const std::vector<std::string> titles = {"拍照", "从手机相册选择", "取消"};
        for (std::size_t i = 0; i < titles.size(); ++i) {
            // The tops are 5, 60 and 115. The last button ends at 165, which leaves the same 5
            // points below it within kShownHeight.
            const double top = 5 + 55.0 * static_cast<double>(i);
            auto button =
                std::make_shared<kit::Button>(kit::Rect(10, top, width - 20, 50), kit::ButtonType::Custom);
            button->setTitle(titles[i], kit::ControlState::Normal);
            button->setTitleColor(gfx::Color::black(), kit::ControlState::Normal);
            button->setBackgroundColor(gfx::Color::whiteColor());
            // Tags 100 to 102 follow the order of the titles. onclick subtracts the same 100, so
            // both places must change together.
            button->setTag(100 + static_cast<long>(i));
            button->addTarget(kit::ControlEvent::TouchUpInside,
                              [weak = kit::weakOf(chooser.get())](kit::Control& sender) {
                                  if (auto self = weak.lock())
                                      self->onclick(static_cast<const kit::Button&>(sender));
                              });
            chooser->addSubview(button);
        }
        return kit::Nib::Objects{chooser};
    });
}

std::shared_ptr<RVPhotoChooseView> RVPhotoChooseView::create(const kit::Rect&) {
    return kit::Nib::loadFirst<RVPhotoChooseView>(kNibName);
}

void RVPhotoChooseView::showWithOnClick(ClickBlock block) {
    // Stored before the window is looked up, so it replaces the former block even when nothing can
    // be shown.
    onclik = std::move(block);
    auto window = appDelegateWindow();
    if (!window) return;
    const kit::Rect screen = kit::Screen::bounds();
    auto backdrop = makeSheetBackdrop();
    subView_ = backdrop;
    window->addSubview(backdrop);
    setFrame(kit::Rect(0, screen.height(), screen.width(), 200));
    // The backdrop covers the screen from (0, 0), so the chooser's frames inside it are screen
    // coordinates. On a 568-point screen it slides from 568 to 398.
    backdrop->setFrame(kit::Rect(0, 0, screen.width(), screen.height()));
    kit::Animation::animate(0.3, [this, screen] {
        setFrame(kit::Rect(0, screen.height() - kShownHeight, screen.width(), kShownHeight));
    });
    backdrop->addSubview(kit::sharedOf(this));
}

void RVPhotoChooseView::onclick(const kit::Button& button) {
    // Locked once and captured by both closures, so the backdrop, and with it the chooser inside,
    // lives until the animation has ended.
    auto backdrop = subView_.lock();
    kit::Animation::animate(
        0.45,
        [this, backdrop] {
            setFrame(kit::Rect(0, kGoneTop, kit::Screen::applicationFrame().width(), kShownHeight));
            if (backdrop) backdrop->setAlpha(0);
        },
        // Once out of sight the chooser and its backdrop leave the window.
        [backdrop](bool) {
            if (backdrop) backdrop->removeFromSuperview();
        });
    // Runs as soon as the slide has started. The cancel button reports too, as 2, so the block has
    // to tell it from the two photo sources.
    if (onclik) onclik(button.tag() - 100);
}

}  // namespace ravo
