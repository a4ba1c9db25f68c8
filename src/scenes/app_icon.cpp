#include "scenes/app_icon.h"

#include <algorithm>
#include <cmath>

namespace scenes {
namespace {

// The shapes in a unit square (y down); data/icon.svg draws them on a 512 grid.
constexpr float kMargin = 0.03f, kCorner = 0.18f;          // the rounded tile
constexpr float kHillX = 0.5f, kHillY = 1.45f, kHillR = 0.85f;
constexpr float kCupX = 0.68f, kCupY = 0.612f, kCupRx = 0.06f, kCupRy = 0.022f;
constexpr float kPoleHalf = 0.013f, kPoleTop = 0.2f;
constexpr float kFlagTip = 0.92f, kFlagMid = 0.28f, kFlagBottom = 0.36f;
constexpr float kBallX = 0.34f, kBallY = 0.515f, kBallR = 0.095f;

struct Rgba {
    float r, g, b, a;
};

bool InTile(float x, float y) {
    const float lo = kMargin + kCorner, hi = 1 - kMargin - kCorner;
    const float cx = std::clamp(x, lo, hi), cy = std::clamp(y, lo, hi);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kCorner * kCorner && x >= kMargin && x <= 1 - kMargin &&
           y >= kMargin && y <= 1 - kMargin;
}

bool InCircle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// The colour of one sample, painted back to front; transparent outside the tile.
Rgba Sample(float x, float y) {
    if (!InTile(x, y)) return {0, 0, 0, 0};
    // Sky: light at the horizon, deeper at the top.
    Rgba c{0.36f + 0.3f * y, 0.62f + 0.2f * y, 0.92f, 1};
    const float hillDistance = std::hypot(x - kHillX, y - kHillY);
    if (hillDistance <= kHillR) {
        c = hillDistance > kHillR - 0.035f ? Rgba{0.42f, 0.78f, 0.33f, 1}   // the lit edge of the green
                                           : Rgba{0.26f, 0.62f, 0.25f, 1};
        if (y > 0.8f) c = {0.45f, 0.33f, 0.2f, 1};  // earth under the turf
    }
    const float dx = (x - kCupX) / kCupRx, dy = (y - kCupY) / kCupRy;
    if (dx * dx + dy * dy <= 1) c = {0.08f, 0.12f, 0.08f, 1};
    if (std::abs(x - kCupX) <= kPoleHalf && y >= kPoleTop && y <= kCupY) c = {0.95f, 0.95f, 0.92f, 1};
    // The flag: a pennant from the top of the pole.
    const float along = (x - kCupX - kPoleHalf) / (kFlagTip - kCupX - kPoleHalf);
    if (along >= 0 && along <= 1) {
        const float top = kPoleTop + (kFlagMid - kPoleTop) * along, bottom = kFlagBottom + (kFlagMid - kFlagBottom) * along;
        if (y >= top && y <= bottom) c = {0.9f, 0.18f, 0.16f, 1};
    }
    if (InCircle(x, y, kBallX, kBallY, kBallR)) {
        const bool rim = !InCircle(x, y, kBallX, kBallY, kBallR - 0.012f);
        const bool lit = InCircle(x, y, kBallX - 0.03f, kBallY - 0.03f, kBallR * 0.55f);
        c = rim ? Rgba{0.55f, 0.58f, 0.6f, 1} : lit ? Rgba{1, 1, 1, 1} : Rgba{0.9f, 0.92f, 0.93f, 1};
    }
    return c;
}

}  // namespace

std::vector<std::uint8_t> DrawAppIcon(int size) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4, 0);
    constexpr int kGrid = 4;  // samples across a pixel, for smooth edges at 16 pixels
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kGrid; ++sy)
                for (int sx = 0; sx < kGrid; ++sx) {
                    Rgba s = Sample((static_cast<float>(px) + (sx + 0.5f) / kGrid) / static_cast<float>(size),
                                    (static_cast<float>(py) + (sy + 0.5f) / kGrid) / static_cast<float>(size));
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            std::uint8_t* p = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            auto channel = [&](float premultiplied) {
                return static_cast<std::uint8_t>(a > 0 ? std::lround(255 * premultiplied / a) : 0);
            };
            p[0] = channel(r);
            p[1] = channel(g);
            p[2] = channel(b);
            p[3] = static_cast<std::uint8_t>(std::lround(255 * a / (kGrid * kGrid)));
        }
    return pixels;
}

}  // namespace scenes
