#pragma once
#include <vector>

#include "engine/math/math.h"

namespace engine {

// A picture drawn in code: coloured triangles in the sprite's local space (world units).
struct Sprite {
    std::vector<Vec2> points;
    std::vector<Color> colors;
    std::vector<int> triangles;

    void AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);  // a, b, c, d in order around
    // Disc; `inner` colour at the centre blends to `outer` at the rim.
    void AddDisc(Vec2 center, float radius, Color inner, Color outer, int segments = 28);
    void AddRect(Vec2 min, Vec2 max, Color color) { AddQuad(min, {max.x, min.y}, max, {min.x, max.y}, color); }
    void AddRoundedRect(Vec2 min, Vec2 max, float radius, Color color, int cornerSegments = 6);
    void AddRing(Vec2 center, float radius, float thickness, Color color, int segments = 28);
};

}  // namespace engine
