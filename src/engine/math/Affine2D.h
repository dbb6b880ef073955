#pragma once

#include <cmath>

#include "core/utils/Vector2.h"

namespace twinspot {

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty). Composes a node's translation, rotation about
// the screen axis and scale.
struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }

    // this after other: (this * other)(p) = this(other(p)).
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // False (and the identity) when the map collapses the plane, e.g. a zero scale.
    bool TryInvert(Affine2D& out) const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f || !std::isfinite(det)) {
            out = {};
            return false;
        }
        const float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }

    // Translation, then rotation by degrees counter-clockwise, then scale: T * R * S.
    static Affine2D TRS(Vector2 translation, float degrees, Vector2 scale) {
        const float r = degrees * 0.017453292f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }
};

} // namespace twinspot
