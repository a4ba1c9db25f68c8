/*
 * Draws three reward pictures from plain coloured shapes and shares one finished set with every
 * caller. Each drawing function appends to the sprite it is given, and later shapes cover earlier
 * ones, so the order of calls is the layering. The constructor fills the three sprites once, and
 * the accessor hands out the same read-only instance afterwards.
 */
#include "scenes/reward_pictures.h"

#include <cmath>

#include "scenes/ball_painter.h"

namespace scenes {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

void DrawGiftBox(engine::Sprite& s) {
    const Color box = Color::Rgb(236, 72, 96), boxDark = Color::Rgb(196, 46, 74);
    const Color ribbon = Color::Rgb(255, 214, 64), ribbonDark = Color::Rgb(226, 170, 30);
    s.AddRoundedRect({-0.36f, -0.46f}, {0.36f, 0.12f}, 0.04f, boxDark);    // the box
    // Ends 0.06 short of the dark box on the right, which leaves that strip showing as the shaded
    // side.
    s.AddRoundedRect({-0.36f, -0.46f}, {0.3f, 0.12f}, 0.04f, box);
    s.AddRoundedRect({-0.42f, 0.08f}, {0.42f, 0.26f}, 0.04f, boxDark);     // the lid
    s.AddRoundedRect({-0.42f, 0.11f}, {0.42f, 0.26f}, 0.04f, Color::Rgb(248, 96, 118));
    s.AddRect({-0.06f, -0.46f}, {0.06f, 0.26f}, ribbon);                   // the ribbon down
    s.AddRect({0.02f, -0.46f}, {0.06f, 0.26f}, ribbonDark);
    for (float side : {-1.0f, 1.0f}) {                                     // the bow's loops
        s.AddTriangle({0, 0.27f}, {side * 0.3f, 0.44f}, {side * 0.26f, 0.24f}, ribbon);
        s.AddTriangle({0, 0.27f}, {side * 0.26f, 0.24f}, {side * 0.2f, 0.3f}, ribbonDark);
    }
    s.AddDisc({0, 0.28f}, 0.07f, ribbon, ribbonDark, 16);
    for (int i = 0; i < 7; ++i) {                                          // dots on the paper
        Vec2 c{-0.26f + 0.09f * static_cast<float>(i), -0.18f + 0.13f * static_cast<float>(i % 3) - 0.1f};
        // Skips dots that would land on the ribbon: i = 2 and 3 give x = -0.08 and 0.01.
        if (std::abs(c.x) > 0.1f) paint::Oval(s, c, {0.025f, 0.025f}, Color::Rgb(255, 255, 255, 150), 10);
    }
}

void DrawSunburst(engine::Sprite& s) {
    s.AddDisc({0, 0}, 0.3f, Color::Rgb(255, 244, 180, 200), Color::Rgb(255, 230, 140, 0), 32);
    constexpr int kRays = 14;
    for (int i = 0; i < kRays; ++i) {
        // Half a ray's angle is 55% of half its slot, so about 14 of every 26 degrees are lit and
        // gaps remain between rays.
        float a = 2 * kPi * static_cast<float>(i) / kRays, w = kPi / kRays * 0.55f;
        // Taken before the insert, because triangles index the sprite's whole point list, which
        // already holds the disc.
        int base = static_cast<int>(s.points.size());
        s.points.insert(s.points.end(), {{0, 0}, {0.5f * std::cos(a - w), 0.5f * std::sin(a - w)},
                                         {0.5f * std::cos(a + w), 0.5f * std::sin(a + w)}});
        // One colour per point, in the same order; the outer two have zero alpha, so the ray fades
        // outwards.
        s.colors.insert(s.colors.end(), {Color::Rgb(255, 236, 150, 170), Color::Rgb(255, 220, 120, 0),
                                         Color::Rgb(255, 220, 120, 0)});
        s.triangles.insert(s.triangles.end(), {base, base + 1, base + 2});
    }
}

void DrawCoin(engine::Sprite& s) {
    s.AddDisc({0, 0}, 0.5f, Color::Rgb(255, 214, 70), Color::Rgb(232, 160, 30), 32);
    s.AddRing({0, 0}, 0.4f, 0.04f, Color::Rgb(214, 140, 20), 32);
    // A five-pointed star in the middle.
    Vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at the top; even points are tips at 0.25, odd ones notches at 0.11.
        float a = kPi / 2 + kPi / 5 * static_cast<float>(i), r = i % 2 ? 0.11f : 0.25f;
        pts[i] = {r * std::cos(a), r * std::sin(a)};
    }
    // The modulo joins point 9 back to point 0, closing the star.
    for (int i = 0; i < 10; ++i) s.AddTriangle({0, 0}, pts[i], pts[(i + 1) % 10], Color::Rgb(255, 244, 170));
    paint::Oval(s, {-0.2f, 0.24f}, {0.1f, 0.06f}, Color::Rgb(255, 255, 255, 120), 12);
}

}  // namespace

RewardPictures::RewardPictures() {
    DrawGiftBox(giftBox);
    DrawSunburst(sunburst);
    DrawCoin(coin);
}

const RewardPictures& GetRewardPictures() {
    // Built on the first call and kept until the program ends, so pointers to its sprites stay
    // valid across scene loads.
    static const RewardPictures pictures;
    return pictures;
}

}  // namespace scenes
