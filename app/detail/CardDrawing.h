#pragma once

#include <initializer_list>
#include <vector>

#include "gfx/Color.h"
#include "kit/Geometry.h"

// The detail rows draw themselves as white cards edged with hairlines; these fill shapes in the
// drawing context of the running drawing hook (nothing outside one).
namespace ravo {

// One device pixel in points.
double devicePixel();
// The hairlines' grey, "#dddddd".
gfx::Color hairlineColour();

void fillShape(const std::vector<kit::Point>& corners, const gfx::Color& colour);
void fillRects(std::initializer_list<kit::Rect> rects, const gfx::Color& colour);

// A white card from x 5 to the screen width − 5 and from `top` to the bottom of `bounds`, edged
// on all four sides (the side lines as tall as the bounds).
void drawBoxedCard(const kit::Rect& bounds, double top);

// A day row of the itinerary card: white, its sides, and the card's bottom line when it is the
// card's last row.
void drawDayCard(const kit::Rect& bounds, bool last);

}  // namespace ravo
