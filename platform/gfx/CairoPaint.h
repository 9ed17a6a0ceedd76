#pragma once

#include <cairo.h>

#include "gfx/Color.h"
#include "gfx/Geometry.h"
#include "gfx/Image.h"

// Internal to gfx: painting colours and images with Cairo, shared by the canvas and text.
namespace gfx::detail {

// Sets `color` as the source; a pattern colour tiles its image from the user-space origin.
void setSource(cairo_t* cr, const Color& color);

// Paints the image stretched into `rect` at `alpha`. A resizable image keeps its caps at
// their point size (scaled down together when `rect` is smaller than they are) and stretches
// or tiles the rest.
void paintImage(cairo_t* cr, const Image& image, const Rect& rect, double alpha);

void addRoundedRect(cairo_t* cr, const Rect& rect, double radius);
void addEllipse(cairo_t* cr, const Rect& rect);

}  // namespace gfx::detail
