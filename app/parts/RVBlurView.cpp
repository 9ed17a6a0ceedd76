/*
 * Puts a toolbar behind the view's content to serve as its blurred background, and passes the tint
 * on to it.
 */
#include "parts/RVBlurView.h"

#include "kit/Toolbar.h"

namespace ravo {

RVBlurView::RVBlurView(const kit::Rect& frame) : kit::View(frame) {
    setup();
}

void RVBlurView::awakeFromNib() {
    kit::View::awakeFromNib();
    setup();
}

void RVBlurView::setup() {
    setClipsToBounds(true);
    // Nib loading runs setup again after the constructor; without this check a second toolbar
    // would be added.
    if (toolbar) return;
    toolbar = std::make_shared<kit::Toolbar>(bounds());
    // Pinned to the four edges as the view resizes.
    toolbar->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth |
                                 kit::AutoresizingMask::FlexibleHeight);
    insertSubview(toolbar, 0);
}

void RVBlurView::setBlurTintColor(const std::optional<gfx::Color>& color) {
    blurTintColor_ = color;
    toolbar->setBarTintColor(color);
}

}  // namespace ravo
