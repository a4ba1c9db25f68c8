#pragma once
#include <cmath>

#include "engine/math/math.h"

namespace engine::ui {

// An axis-aligned rectangle in pixels with the origin at the bottom-left (y up), like the
// pointer positions the input reports.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    float Right() const { return x + w; }
    float Top() const { return y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // This map applied after `inner`.
    Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,
                a * inner.c + c * inner.d, b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    bool IsTranslation() const { return a == 1 && b == 0 && c == 0 && d == 1; }

    // False when the map squashes the plane flat (a zero scale), which nothing can undo.
    bool Inverted(Affine2& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }

    // Scale, then rotate (degrees, counter-clockwise), both about the point p.
    static Affine2 About(Vec2 p, Vec2 scale, float degrees) {
        float rad = degrees * kDegToRad;
        float cs = degrees == 0 ? 1.0f : std::cos(rad), sn = degrees == 0 ? 0.0f : std::sin(rad);
        Affine2 m{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0, 0};
        Vec2 moved = m.Apply(p);
        m.tx = p.x - moved.x;
        m.ty = p.y - moved.y;
        return m;
    }
};

}  // namespace engine::ui
