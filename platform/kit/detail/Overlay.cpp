/*
 * Puts dialog views into the application's shared overlay window and takes them out again. The
 * window is shown with each view presented and hidden once the last one leaves, so dialogs can
 * overlap without hiding each other's window.
 */
#include "kit/detail/Overlay.h"

#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Window.h"

namespace kit::detail {

void presentInOverlay(const std::shared_ptr<View>& view) {
    auto overlay = Application::shared().overlayWindow();
    view->setFrame(overlay->bounds());
    overlay->addSubview(view);
    overlay->setHidden(false);
}

void removeFromOverlay(View& view) {
    // Read before the removal, which cuts the view's tie to its window.
    auto overlay = view.window();
    view.removeFromSuperview();
    // A view that sat in another window leaves the overlay as it was.
    if (overlay && overlay == Application::shared().overlayWindow() && overlay->subviews().empty()) {
        overlay->setHidden(true);
    }
}

std::shared_ptr<Button> dialogButton(const std::string& title, const gfx::Font& font, const gfx::Color& color,
                                     std::function<void()> action) {
    auto button = std::make_shared<Button>();
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(color, ControlState::Normal);
    // While pressed, the title fades to 40% alpha.
    button->setTitleColor(color.withAlpha(0.4), ControlState::Highlighted);
    button->titleLabel()->setFont(font);
    button->addTarget(ControlEvent::TouchUpInside, std::move(action));
    return button;
}

}  // namespace kit::detail
