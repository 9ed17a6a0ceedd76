/*
 * Paints the row's share of a white card, the fill first and the hairlines after it, so that the
 * fill cannot cover them.
 */
#include "detail/RVSTProductBaseCell.h"

#include "detail/CardDrawing.h"

namespace ravo {

// drawRect() reads isLast only while drawing, so a change shows up only after a redraw.
void RVSTProductBaseCell::setIsLast(bool last) {
    isLast = last;
    setNeedsDisplay();
}

void RVSTProductBaseCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    const kit::Rect card(rect.x() + 10, rect.y(), rect.width() - 20, rect.height());
    const double p = devicePixel();
    fillRects({card}, gfx::Color::whiteColor());
    fillRects({kit::Rect(card.x(), 0, p, rect.height()), kit::Rect(card.maxX(), 0, p, rect.height()),
               kit::Rect(card.x(), 0, card.width(), p)},
              hairlineColour());
    if (isLast) fillRects({kit::Rect(card.x(), rect.height() - p, card.width(), p)}, hairlineColour());
}

}  // namespace ravo
