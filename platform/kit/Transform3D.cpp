/*
 * Builds, joins and flattens matrices stored row by row, with the translation in the last row, at
 * indexes 12 to 14.
 */
#include "kit/Transform3D.h"

namespace kit {

Transform3D Transform3D::makeScale(double sx, double sy, double sz) {
    Transform3D t;
    t.m[0] = sx;
    t.m[5] = sy;
    t.m[10] = sz;
    return t;
}

Transform3D Transform3D::makeTranslation(double tx, double ty, double tz) {
    Transform3D t;
    t.m[12] = tx;
    t.m[13] = ty;
    t.m[14] = tz;
    return t;
}

// The z row and column stay as in the identity, so affine() gives back the same six values.
Transform3D Transform3D::makeAffine(const AffineTransform& a) {
    Transform3D t;
    t.m[0] = a.a;
    t.m[1] = a.b;
    t.m[4] = a.c;
    t.m[5] = a.d;
    t.m[12] = a.tx;
    t.m[13] = a.ty;
    return t;
}

Transform3D Transform3D::concat(const Transform3D& o) const {
    Transform3D r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[row * 4 + k] * o.m[k * 4 + col];
            r.m[row * 4 + col] = sum;
        }
    }
    return r;
}

Transform3D Transform3D::translated(double tx, double ty, double tz) const {
    // The new step goes on the left, so it acts first: a scale by 2 translated by 10 moves the
    // origin to 20.
    return makeTranslation(tx, ty, tz).concat(*this);
}

Transform3D Transform3D::scaled(double sx, double sy, double sz) const {
    return makeScale(sx, sy, sz).concat(*this);
}

AffineTransform Transform3D::affine() const {
    return {m[0], m[1], m[4], m[5], m[12], m[13]};
}

}  // namespace kit
