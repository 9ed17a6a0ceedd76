#pragma once

#include <array>

#include "kit/Geometry.h"

namespace kit {

// A layer's 4 x 4 transform, with points as row vectors (p' = p x M) as the platform's layer
// transforms work: `a.concat(b)` applies a first, then b. The renderer flattens it to 2-D
// (z is dropped), which is all a flat screen shows without perspective.
struct Transform3D {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    bool operator==(const Transform3D&) const = default;
    bool isIdentity() const { return *this == Transform3D{}; }

    static Transform3D identity() { return {}; }
    static Transform3D makeScale(double sx, double sy, double sz);
    static Transform3D makeTranslation(double tx, double ty, double tz);
    static Transform3D makeAffine(const AffineTransform& t);

    // This transform, then `other`.
    Transform3D concat(const Transform3D& other) const;
    // A translation that acts before this transform (the platform's translate-a-transform).
    Transform3D translated(double tx, double ty, double tz) const;
    // A scale that acts before this transform.
    Transform3D scaled(double sx, double sy, double sz) const;

    AffineTransform affine() const;
    Point apply(Point p) const { return affine().apply(p); }
};

}  // namespace kit
