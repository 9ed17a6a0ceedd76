/*
 * Paints cards in layers, the white area first and the hairlines after it, each one device pixel
 * thick. The card functions compute rectangles from the row's bounds and hand them to fillRects,
 * which looks up the current context on each call.
 */
#include "detail/CardDrawing.h"

#include "foundation/ColorHelpers.h"
#include "kit/GraphicsContext.h"
#include "kit/Screen.h"

namespace ravo {

// At a screen scale of 2 this is 0.5 points, so a line stays one pixel thin on any display.
double devicePixel() {
    return 1 / kit::Screen::scale();
}

gfx::Color hairlineColour() {
    return ColorRGBWithString("#dddddd");
}

void fillShape(const std::vector<kit::Point>& corners, const gfx::Color& colour) {
    auto* context = kit::GraphicsContext::current();
    if (!context) return;
    context->setFillColor(colour);
    context->fillPolygon(corners);
}

void fillRects(std::initializer_list<kit::Rect> rects, const gfx::Color& colour) {
    auto* context = kit::GraphicsContext::current();
    if (!context) return;
    context->setFillColor(colour);
    for (const kit::Rect& rect : rects) context->fillRect(rect);
}

void drawBoxedCard(const kit::Rect& bounds, double top) {
    const double screen = kit::Screen::bounds().width();
    const double w = bounds.width();
    const double h = bounds.height();
    const double p = devicePixel();
    // The white goes first because the top, left and bottom lines lie inside its area and would be
    // covered otherwise.
    fillRects({kit::Rect(5, top, screen - 10, h - top)}, gfx::Color::whiteColor());
    fillRects({kit::Rect(5, top, w - 10, p), kit::Rect(5, h - p, w - 10, p), kit::Rect(5, top, p, h),
               kit::Rect(w - 5, top, p, h)},
              hairlineColour());
}

void drawDayCard(const kit::Rect& bounds, bool last) {
    const double w = bounds.width();
    const double h = bounds.height();
    const double p = devicePixel();
    fillRects({kit::Rect(5, 0, kit::Screen::bounds().width() - 10, h - p)}, gfx::Color::whiteColor());
    // The sides stand just outside the white, and no top line is drawn, so rows stacked on each
    // other read as one card.
    fillRects({kit::Rect(5 - p, 0, p, h), kit::Rect(w - 5 + p, 0, p, h)}, hairlineColour());
    if (last) fillRects({kit::Rect(5, h - p, w - 10, p)}, hairlineColour());
}

}  // namespace ravo
