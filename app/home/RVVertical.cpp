/*
 * Paints the separator straight into the current graphics context, and paints nothing when there
 * is no context.
 */
#include "home/RVVertical.h"

#include "foundation/ColorHelpers.h"
#include "kit/GraphicsContext.h"
#include "kit/Screen.h"

namespace ravo {

void RVVertical::drawRect(const kit::Rect& rect) {
    auto* context = kit::GraphicsContext::current();
    if (!context) return;
    context->setFillColor(ColorRGBWithString("#dddddd"));
    // A screen scale of 2 gives a width of 1 / 2 = 0.5.
    context->fillRect(kit::Rect(0, 0, 1 / kit::Screen::scale(), rect.height()));
}

}  // namespace ravo
