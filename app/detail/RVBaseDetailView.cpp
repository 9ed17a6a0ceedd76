/*
 * Paints the shape in drawRect over a clear, non-opaque background, so whatever lies behind shows
 * beside the rounded end.
 */
#include "detail/RVBaseDetailView.h"

#include "foundation/ColorHelpers.h"
#include "kit/GraphicsContext.h"

namespace ravo {

RVBaseDetailView::RVBaseDetailView(const kit::Rect& frame) : kit::View(frame) {
    setBackgroundColor(gfx::Color::clear());
    setOpaque(false);
}

void RVBaseDetailView::drawRect(const kit::Rect&) {
    auto* context = kit::GraphicsContext::current();
    if (!context) return;
    const double w = bounds().width();
    const double h = bounds().height();
    context->setFillColor(ColorRGBWithString("#3ba5cc"));
    // At 100 by 20 the rectangle ends at 80 and the disc spans 70 to 90.
    context->fillRect(kit::Rect(0, 0, w - h, h));
    context->fillEllipse(kit::Rect(w - h - h / 2, 0, h, h));
}

}  // namespace ravo
