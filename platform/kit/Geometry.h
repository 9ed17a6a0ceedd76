#pragma once

#include "gfx/Geometry.h"

namespace kit {

// Geometry in points, y growing downwards: the gfx types under the names views use.
using Point = gfx::Point;
using Size = gfx::Size;
using Rect = gfx::Rect;
using EdgeInsets = gfx::EdgeInsets;
using AffineTransform = gfx::AffineTransform;

}  // namespace kit
