/*
 * Draws the button's own content first, so the rule lies on top.
 */
#include "detail/RVButtonTopLine.h"

#include "detail/CardDrawing.h"

namespace ravo {

void RVButtonTopLine::drawRect(const kit::Rect& rect) {
    kit::Button::drawRect(rect);
    fillRects({kit::Rect(rect.x(), 0, rect.width(), devicePixel())}, hairlineColour());
}

}  // namespace ravo
