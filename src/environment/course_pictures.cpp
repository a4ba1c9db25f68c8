#include "environment/course_pictures.h"

#include <algorithm>
#include <cmath>

namespace environment {

using engine::Color;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kTwoPi = 6.2831853f;

}  // namespace

float Ridge(float x, float wavelength, float seed) {
    float k = kTwoPi / wavelength;
    return std::sin(x * k + seed) * 0.6f + std::sin(x * k * 2.3f + seed * 1.7f) * 0.3f +
           std::sin(x * k * 5.1f + seed * 0.3f) * 0.1f;
}

namespace {

// Peaks with sharp tops: the smooth profile folded over.
float Peaks(float x, float wavelength, float seed) {
    float k = kTwoPi / wavelength;
    return 1.0f - std::fabs(std::sin(x * k + seed)) * 0.7f - std::fabs(std::sin(x * k * 2.7f + seed * 2.1f)) * 0.3f;
}

// The profile leaned so that both its ends have the same height: tiles side by side, turned or
// not, then meet edge to edge.
template <typename Profile>
auto EvenEnds(Profile profile, float width) {
    float left = profile(-width * 0.5f), right = profile(width * 0.5f);
    return [=](float x) { return profile(x) - (right - left) * (x / width + 0.5f); };
}

// A vertical quad between two columns with per-corner colours (top lighter than foot).
void Column(Sprite& s, float x0, float x1, float foot0, float foot1, float top0, float top1, Color footColor,
            Color topColor) {
    int base = static_cast<int>(s.points.size());
    s.points.insert(s.points.end(), {Vec2{x0, foot0}, Vec2{x1, foot1}, Vec2{x1, top1}, Vec2{x0, top0}});
    s.colors.insert(s.colors.end(), {footColor, footColor, topColor, topColor});
    s.triangles.insert(s.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A filled row of hills from height 0 up to `profile`, shaded from `shade` at the foot.
template <typename Profile>
void HillRow(Sprite& s, float width, float step, Profile profile, Color top, Color shade) {
    int steps = static_cast<int>(std::ceil(width / step));
    float x0 = -width * 0.5f;
    for (int i = 0; i < steps; ++i) {
        float a = x0 + static_cast<float>(i) * step, b = std::min(a + step, width * 0.5f);
        Column(s, a, b, 0, 0, profile(a), profile(b), shade, top);
    }
}

void Cactus(Sprite& s, float x, float y, float h, Color c) {
    float w = h * 0.16f;
    s.AddRect({x - w, y - 0.3f}, {x + w, y + h}, c);
    s.AddRect({x - w * 3.2f, y + h * 0.45f}, {x - w, y + h * 0.45f + w * 1.4f}, c);
    s.AddRect({x - w * 3.2f, y + h * 0.45f}, {x - w * 1.9f, y + h * 0.8f}, c);
    s.AddRect({x + w, y + h * 0.3f}, {x + w * 3.0f, y + h * 0.3f + w * 1.4f}, c);
    s.AddRect({x + w * 1.7f, y + h * 0.3f}, {x + w * 3.0f, y + h * 0.62f}, c);
}

void Pine(Sprite& s, float x, float y, float h, Color c) {
    s.AddRect({x - h * 0.05f, y - 0.3f}, {x + h * 0.05f, y + h * 0.25f}, c);
    for (int tier = 0; tier < 3; ++tier) {
        float t = static_cast<float>(tier);
        float bottom = y + h * (0.2f + 0.24f * t), half = h * (0.32f - 0.08f * t);
        s.AddTriangle({x - half, bottom}, {x + half, bottom}, {x, bottom + h * 0.42f}, c);
    }
}

}  // namespace

void DrawDunes(Sprite& s, float width, const DuneColors& c) {
    auto far = EvenEnds([](float x) { return 6.0f + 2.4f * Ridge(x, 46, 1.3f); }, width);
    auto near = EvenEnds([](float x) { return 2.6f + 1.4f * Ridge(x, 27, 4.1f); }, width);
    HillRow(s, width, 1.0f, far, c.far, c.farShade);
    HillRow(s, width, 1.0f, near, c.near, c.nearShade);
    // A few cacti standing on the near dunes.
    for (float x = -width * 0.5f + 9; x < width * 0.5f - 4; x += 23.5f)
        Cactus(s, x, near(x), 2.2f + 0.6f * std::sin(x), c.cactus);
}

void DrawSnowyRidges(Sprite& s, float width, const RidgeColors& c) {
    auto far = EvenEnds([](float x) { return 4.5f + 7.0f * Peaks(x, 52, 0.7f); }, width);
    // The rock below, the snow cap over the top 1.6 units of every peak higher than 7.
    int steps = static_cast<int>(std::ceil(width));
    float x0 = -width * 0.5f;
    for (int i = 0; i < steps; ++i) {
        float a = x0 + static_cast<float>(i), b = std::min(a + 1, width * 0.5f);
        float ta = far(a), tb = far(b);
        float sa = std::max(ta - 1.6f, std::min(ta, 7.0f)), sb = std::max(tb - 1.6f, std::min(tb, 7.0f));
        Column(s, a, b, 0, 0, sa, sb, c.rockShade, c.rock);
        if (ta > sa || tb > sb) Column(s, a, b, sa, sb, ta, tb, c.snowCap, c.snowCap);
    }
    auto near = EvenEnds([](float x) { return 2.4f + 1.2f * Ridge(x, 31, 2.2f); }, width);
    HillRow(s, width, 1.0f, near, c.near, c.nearShade);
    for (float x = -width * 0.5f + 5; x < width * 0.5f - 3; x += 9.7f)
        Pine(s, x, near(x), 2.4f + 0.8f * std::sin(x * 1.7f), c.pine);
}

void DrawBand(Sprite& band, float width, float depth) {
    band.AddRect({-width * 0.5f, -depth}, {width * 0.5f, 0.05f}, Color{});
}

void DrawCoin(Sprite& coin, float radius, Color face, Color rim, Color shine) {
    coin.AddDisc({0, 0}, radius, rim, rim, 24);
    coin.AddDisc({0, 0}, radius * 0.82f, shine, face, 24);
    coin.AddRing({0, 0}, radius * 0.58f, radius * 0.1f, rim, 20);
}

}  // namespace environment
