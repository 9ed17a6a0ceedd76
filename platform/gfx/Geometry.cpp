/*
 * Rotation, composition and inversion of affine transforms, with points treated as row vectors.
 */
#include "gfx/Geometry.h"

#include <cmath>

namespace gfx {

namespace {

// Rounding noise of sin/cos at multiples of pi/2.
double snap(double v) {
    // Wide enough for the 6e-17 that cos(pi/2) leaves, yet far too small to alter a deliberate
    // angle.
    constexpr double kEpsilon = 1e-15;
    if (std::abs(v) < kEpsilon) return 0;
    if (std::abs(v - 1) < kEpsilon) return 1;
    if (std::abs(v + 1) < kEpsilon) return -1;
    return v;
}

}  // namespace

AffineTransform AffineTransform::rotation(double radians) {
    double cs = snap(std::cos(radians));
    double sn = snap(std::sin(radians));
    return {cs, sn, -sn, cs, 0, 0};
}

// Order matters: scaling by 2 and then moving by 10 gives tx = 10, while moving first gives tx =
// 20.
AffineTransform AffineTransform::concatenating(const AffineTransform& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

AffineTransform AffineTransform::inverted() const {
    double det = a * d - b * c;
    // A caller cannot tell this fallback from a real inverse by the result alone.
    if (det == 0 || !std::isfinite(det)) return *this;
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace gfx
