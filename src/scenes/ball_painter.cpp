/*
 * Builds ball pictures by appending coloured triangles and quads to a sprite, so the order of the
 * calls is the order of the layers, back to front. Band trims its shape to the circle at each
 * height, and Wedge ends at the radius it is given, while Oval and Arc draw wherever they are
 * placed. Shade lays translucent colour over what is already there, so markings that should be
 * shaded have to come before it.
 */
#include "scenes/ball_painter.h"

#include <algorithm>
#include <cmath>

namespace scenes::paint {

namespace {
constexpr float kPi = 3.14159265f;

// Half the chord of the circle at height y: r = 0.5 and y = 0.3 give sqrt(0.25 - 0.09) = 0.4. The
// floor of zero prevents a NaN when rounding pushes y just past a pole.
float HalfWidthAt(float r, float y) { return std::sqrt(std::max(0.0f, r * r - y * y)); }
}  // namespace

void Ball(Sprite& s, float r, Color color) { s.AddDisc({0, 0}, r, color, color, 40); }

void Band(Sprite& s, float r, const std::function<float(float)>& left, const std::function<float(float)>& right,
          Color color, int samples) {
    // Both edges are clamped to the chord, so a far value such as -1 or 1 simply means the rim. A
    // right edge that falls left of the left edge is moved onto it, and the zero width hides the
    // band at that height.
    auto edges = [&](float y) {
        float w = HalfWidthAt(r, y);
        float a = std::clamp(left(y), -w, w), b = std::clamp(right(y), -w, w);
        return std::pair<Vec2, Vec2>{{a, y}, {std::max(a, b), y}};
    };
    for (int i = 0; i < samples; ++i) {
        float y0 = -r + 2 * r * static_cast<float>(i) / static_cast<float>(samples);
        float y1 = -r + 2 * r * static_cast<float>(i + 1) / static_cast<float>(samples);
        auto [a0, b0] = edges(y0);
        auto [a1, b1] = edges(y1);
        // A strip is skipped only when both ends are closed; with one end open it is still drawn,
        // as a taper.
        if (b0.x - a0.x < 1e-4f && b1.x - a1.x < 1e-4f) continue;
        s.AddQuad(a0, b0, b1, a1, color);
    }
}

void Wedge(Sprite& s, float r, float from, float to, Color color, int segments) {
    for (int i = 0; i < segments; ++i) {
        float a0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(segments);
        s.AddTriangle({0, 0}, {r * std::cos(a0), r * std::sin(a0)}, {r * std::cos(a1), r * std::sin(a1)}, color);
    }
}

void Arc(Sprite& s, Vec2 c, float radius, float thickness, float from, float to, Color color, int segments) {
    float outer = radius + thickness * 0.5f, inner = radius - thickness * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        s.AddQuad(c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner, color);
    }
}

void Oval(Sprite& s, Vec2 c, Vec2 radii, Color color, int segments) {
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        s.AddTriangle(c, {c.x + radii.x * std::cos(a0), c.y + radii.y * std::sin(a0)},
                      {c.x + radii.x * std::cos(a1), c.y + radii.y * std::sin(a1)}, color);
    }
}

void Shade(Sprite& s, float r) {
    // A fan from the lit point to the rim: clear where the light falls, dark at the far edge.
    const Vec2 lit{-0.32f * r, 0.36f * r};
    constexpr int kRim = 40;
    // Triangle indices count from the start of the whole sprite, so the base is taken before the
    // first push; the fan can then follow earlier shapes.
    int base = static_cast<int>(s.points.size());
    s.points.push_back(lit);
    s.colors.push_back(Color{0.05f, 0.08f, 0.16f, 0});
    for (int i = 0; i < kRim; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kRim;
        Vec2 rim{r * std::cos(a), r * std::sin(a)};
        // The rim facing away from the light is the darkest.
        float away = std::clamp(0.5f + 0.5f * (std::cos(a) * 0.66f - std::sin(a) * 0.75f), 0.0f, 1.0f);
        s.points.push_back(rim);
        s.colors.push_back(Color{0.05f, 0.08f, 0.16f, 0.04f + 0.30f * away * away});
    }
    // The modulo closes the fan: i = 39 joins rim point base + 40 back to base + 1.
    for (int i = 0; i < kRim; ++i) s.triangles.insert(s.triangles.end(), {base, base + 1 + i, base + 1 + (i + 1) % kRim});
    s.AddRing({0, 0}, r, r * 0.04f, Color{0.06f, 0.09f, 0.15f, 0.4f}, kRim);
    Oval(s, {-0.36f * r, 0.42f * r}, {0.2f * r, 0.12f * r}, Color{1, 1, 1, 0.55f});
    Oval(s, {-0.14f * r, 0.6f * r}, {0.05f * r, 0.04f * r}, Color{1, 1, 1, 0.6f}, 10);
}

}  // namespace scenes::paint
