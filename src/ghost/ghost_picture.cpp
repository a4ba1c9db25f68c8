/*
 * Draws the ghost's sprite from a filled disc, a halo ring and ten dark dashes, and hands out that
 * one sprite on every call.
 */
#include "ghost/ghost_picture.h"

#include <cmath>

namespace ghost {

namespace {

constexpr int kDashes = 10;
constexpr float kRingWidth = 0.07f;
constexpr float kHaloWidth = 0.05f;

engine::Sprite Drawn(float radius) {
    engine::Sprite s;
    const engine::Color fill{0.92f, 0.96f, 1.0f, 0.5f};
    const engine::Color halo{1, 1, 1, 0.45f};
    const engine::Color dash = engine::Color::Rgb(20, 28, 48, 235);
    s.AddDisc({0, 0}, radius, fill, fill);
    s.AddRing({0, 0}, radius + kRingWidth * 0.5f + kHaloWidth, kRingWidth + kHaloWidth, halo);
    // The dashes: every other tenth of the ring, each a bent quad.
    const float outer = radius + kRingWidth * 0.5f, inner = radius - kRingWidth * 0.5f;
    // The turn is cut into twenty slices of 18 degrees and the dashes take the even ones: dash 1
    // spans 36 to 54 degrees, and the next slice is a gap.
    constexpr float kTurn = 6.2831853f / (2 * kDashes);
    for (int i = 0; i < kDashes; ++i) {
        const float a0 = kTurn * static_cast<float>(2 * i), a1 = a0 + kTurn;
        const engine::Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        s.AddQuad(d0 * inner, d0 * outer, d1 * outer, d1 * inner, dash);
    }
    return s;
}

}  // namespace

const engine::Sprite& GhostPicture(float radius) {
    // Built on the first call, from that call's radius, and kept until the program ends.
    static const engine::Sprite picture = Drawn(radius);
    return picture;
}

}  // namespace ghost
