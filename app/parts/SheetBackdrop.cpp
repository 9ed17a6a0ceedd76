/*
 * Makes the dimming view; the transparency sits in the layer's colour, so the view's own alpha
 * stays 1.
 */
#include "parts/SheetBackdrop.h"

#include "kit/Layer.h"
#include "kit/Screen.h"
#include "kit/View.h"

namespace ravo {

std::shared_ptr<kit::View> makeSheetBackdrop() {
    auto backdrop = std::make_shared<kit::View>(kit::Screen::bounds());
    backdrop->setAlpha(1);
    backdrop->layer().setBackgroundColor(gfx::Color::white(0, 0.5));
    return backdrop;
}

}  // namespace ravo
