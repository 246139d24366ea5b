#pragma once
// A 2D affine map (rotation, scale, shear and translation), used to place interface widgets
// from their own rectangle onto the window.

#include <cmath>

#include "platform/engine/core/math.hpp"

namespace engine {

struct Affine2 {
    // Columns: x axis (a, b), y axis (c, d), translation (tx, ty).
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotation(float degrees) {
        float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `o`: (this * o)(p) = this(o(p)).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    // The inverse; a degenerate map (zero scale) gives a map that sends everything far away.
    Affine2 inverse() const {
        float det = determinant();
        if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // How much one unit along x grows: the pixel size of one canvas unit, for text.
    float x_scale() const { return std::sqrt(a * a + b * b); }
    float y_scale() const { return std::sqrt(c * c + d * d); }
};

}  // namespace engine
