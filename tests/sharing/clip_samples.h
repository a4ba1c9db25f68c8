#pragma once
// Clips made in code for the sharing tests: a sky-to-grass gradient with a white ball that
// moves a little each frame, recorded at 30 frames a second.
#include <cstdint>
#include <vector>

#include "sharing/clip_ring.h"

namespace sharing_test {

// One full-size (2x) RGBA frame of the sample, the ball at `ballX`.
inline std::vector<std::uint32_t> SampleFrame(int width, int height, int ballX) {
    std::vector<std::uint32_t> px(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t r, g, b;
            if (y < height * 2 / 3) {  // sky: blue fading to pale
                r = static_cast<std::uint32_t>(90 + 100 * y / height);
                g = static_cast<std::uint32_t>(160 + 60 * y / height);
                b = 235;
            } else {  // grass
                r = 92, g = 168, b = 74;
            }
            int dx = x - ballX, dy = y - height / 2;
            if (dx * dx + dy * dy < 64) r = g = b = 255;
            px[static_cast<size_t>(y) * width + x] = 0xFF000000u | (b << 16) | (g << 8) | r;
        }
    return px;
}

// A clip of `frames` frames at the ring's size, taken from a ring of that capacity (the sample
// codes to a few KiB a frame: the pool holds them all).
inline sharing::Clip SampleClip(int frames, int width = sharing::kClipWidth, int height = sharing::kClipHeight) {
    sharing::ClipRing ring(width, height, frames, 3u << 20);
    for (int f = 0; f < frames; ++f) {
        auto px = SampleFrame(2 * width, 2 * height, 40 + 4 * f);
        ring.Push(px.data(), 2 * width, 2 * height, 2 * width, f / 30.0);
    }
    return ring.Take(0);
}

}  // namespace sharing_test
