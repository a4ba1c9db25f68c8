/*
 * Builds a mesh by appending shapes to three lists: points, one colour per point, and index
 * triples that name the corners of each triangle. Each method notes the point count as `base`
 * before it appends, so its indices stay right whatever was added earlier. Points and colours must
 * grow together, because drawing reads both with one index.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Sprite::AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    int base = static_cast<int>(points.size());
    points.insert(points.end(), {a, b, c});
    colors.insert(colors.end(), {color, color, color});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void Sprite::AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    int base = static_cast<int>(points.size());
    points.insert(points.end(), {a, b, c, d});
    colors.insert(colors.end(), {color, color, color, color});
    // The quad is split along the a-c diagonal. With 4 points already present the triples are 4,
    // 5, 6 and 4, 6, 7.
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Sprite::AddDisc(Vec2 center, float radius, Color inner, Color outer, int segments) {
    int base = static_cast<int>(points.size());
    points.push_back(center);
    colors.push_back(inner);
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
        colors.push_back(outer);
    }
    // The modulo closes the fan: with 28 segments the last triangle joins rim point 27 back to rim
    // point 0 rather than reading past the rim.
    for (int i = 0; i < segments; ++i)
        triangles.insert(triangles.end(), {base, base + 1 + i, base + 1 + (i + 1) % segments});
}

void Sprite::AddRing(Vec2 center, float radius, float thickness, Color color, int segments) {
    int base = static_cast<int>(points.size());
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        Vec2 dir{std::cos(a), std::sin(a)};
        points.push_back(center + dir * radius);
        points.push_back(center + dir * (radius - thickness));
        colors.insert(colors.end(), {color, color});
    }
    for (int i = 0; i < segments; ++i) {
        // Outer points sit at even offsets and inner ones at odd, so step i starts at 2 * i; the
        // last step wraps to the first pair.
        int o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * ((i + 1) % segments), i1 = o1 + 1;
        triangles.insert(triangles.end(), {o0, o1, i1, o0, i1, i0});
    }
}

void Sprite::AddRoundedRect(Vec2 min, Vec2 max, float radius, Color color, int cornerSegments) {
    // Half the shorter side caps the radius so corner arcs cannot overlap: a 4 by 2 rectangle
    // asked for 3 gets 1.
    radius = std::min({radius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
    // Ordered by quarter turns from the max corner, so that corner number times 90 degrees is
    // where its arc starts.
    Vec2 centers[4] = {{max.x - radius, max.y - radius}, {min.x + radius, max.y - radius},
                       {min.x + radius, min.y + radius}, {max.x - radius, min.y + radius}};
    int base = static_cast<int>(points.size());
    Vec2 mid{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    points.push_back(mid);
    colors.push_back(color);
    for (int corner = 0; corner < 4; ++corner) {
        // Both arc ends are included; the straight sides come from joining one arc's last point to
        // the next arc's first.
        for (int s = 0; s <= cornerSegments; ++s) {
            float a = (static_cast<float>(corner) + static_cast<float>(s) / static_cast<float>(cornerSegments)) * 1.5707963f;
            points.push_back({centers[corner].x + radius * std::cos(a), centers[corner].y + radius * std::sin(a)});
            colors.push_back(color);
        }
    }
    int rim = static_cast<int>(points.size()) - base - 1;
    for (int i = 0; i < rim; ++i) triangles.insert(triangles.end(), {base, base + 1 + i, base + 1 + (i + 1) % rim});
}

}  // namespace engine
