/*
 * Draws the label's text as usual and then a thin line placed by line type and text alignment. The
 * geometry is computed apart from the drawing, which skips the line when there is none or no
 * context.
 */
#include "parts/RVPriceLable.h"

#include "gfx/TextLayout.h"
#include "kit/GraphicsContext.h"

namespace ravo {

std::optional<kit::Rect> RVPriceLable::lineRectForTextRect(const kit::Rect& rect) const {
    if (lineType == 0) return std::nullopt;
    // Text 40 wide, right-aligned in a 100 by 20 rectangle, gets with type 2 the line (60, 10, 40,
    // 1).
    const double width = gfx::TextLayout::width(text(), font());
    double x = 0;
    if (textAlignment() == gfx::TextAlignment::Right) x = rect.width() - width;
    if (textAlignment() == gfx::TextAlignment::Center) x = (rect.width() - width) / 2;
    double y = 0;
    if (lineType == 1) y = 2;
    if (lineType == 2) y = rect.height() / 2;
    if (lineType == 3) y = rect.height() - 2;
    return kit::Rect(x, y, width, 1);
}

void RVPriceLable::drawTextInRect(const kit::Rect& rect) {
    // Text first, so that the line lies over it.
    kit::Label::drawTextInRect(rect);
    const auto line = lineRectForTextRect(rect);
    auto* context = kit::GraphicsContext::current();
    if (!line || !context) return;
    const gfx::Color base = lineColor.value_or(textColor());
    context->setFillColor(base.withAlpha(1));
    context->fillRect(*line);
}

}  // namespace ravo
