/*
 * Prepares point lists as closed outlines for one-sided Box2D chains, dropping nearly coincident
 * neighbours before fixing the winding, and measures distances to segments.
 */
#include "engine/physics/outline.h"

#include <algorithm>

namespace engine {

void SolidOutline(const std::vector<Vec2>& points, std::vector<b2Vec2>& out) {
    const float minGap2 = 4 * b2_linearSlop * b2_linearSlop;
    out.clear();
    for (Vec2 p : points) {
        b2Vec2 v{p.x, p.y};
        if (!out.empty() && b2DistanceSquared(out.back(), v) < minGap2) continue;
        out.push_back(v);
    }
    while (out.size() > 1 && b2DistanceSquared(out.back(), out.front()) < minGap2) out.pop_back();
    // Callers must check the size: a degenerate outline comes back with fewer than three points.
    if (out.size() < 3) return;
    // Chain edges collide on their right-hand side.
    double area = 0;
    // Sums twice the signed area, positive when counter-clockwise, which puts the outside on each
    // edge's right.
    for (size_t i = 0; i < out.size(); ++i) {
        const b2Vec2& a = out[i];
        const b2Vec2& b = out[(i + 1) % out.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (area < 0) std::reverse(out.begin(), out.end());
}

float DistanceToSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 ab = b - a;
    float len2 = ab.LengthSquared();
    // A zero-length segment counts as the point a.
    float t = len2 > 0 ? std::clamp(b2Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + t * ab)).Length();
}

}  // namespace engine
