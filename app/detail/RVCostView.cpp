/*
 * Paints a notice bar's fill and border from its bounds; changing the last-cell flag requests a
 * redraw because the flag is read only while drawing.
 */
#include "detail/RVCostView.h"

#include "detail/CardDrawing.h"
#include "kit/Screen.h"

namespace ravo {

void RVCostView::setIsLastCell(bool last) {
    isLastCell = last;
    setNeedsDisplay();
}

void RVCostView::drawRect(const kit::Rect&) {
    const double w = bounds().width();
    const double h = bounds().height();
    const double screen = kit::Screen::bounds().width();
    const double p = devicePixel();
    fillShape({{5, 0}, {screen - 5, 0}, {screen - 5, h}, {5, h}}, gfx::Color::whiteColor());
    fillRects({kit::Rect(0, p, w, p), kit::Rect(p, 0, p, h), kit::Rect(w - p, 0, p, h)}, hairlineColour());
    // With a pixel of 0.5 and height 44, this line covers 43 to 43.5.
    if (isLastCell) fillRects({kit::Rect(0, h - 2 * p, w, p)}, hairlineColour());
}

}  // namespace ravo
