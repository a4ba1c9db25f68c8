// The full-screen blur: box passes spread a sharp edge and keep a flat picture flat, and a frame
// drawn through the render target comes out blurred on the screen.
#include "engine/render/world_blur.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

using engine::WorldBlurTarget;

namespace {

Uint32 Grey(Uint32 v) { return 0xFF000000u | (v << 16) | (v << 8) | v; }
Uint32 Red(Uint32 p) { return p & 0xFFu; }

TEST(WorldBlurTest, BoxPassesSpreadAnEdgeAndKeepFlatAreasFlat) {
    constexpr int w = 16, h = 4;
    std::vector<Uint32> pixels(w * h), scratch;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[y * w + x] = Grey(x < w / 2 ? 0 : 255);
    WorldBlurTarget::BoxBlur(pixels.data(), w, h, 2, scratch);
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(Red(pixels[y * w + 0]), 0u) << "far from the edge";
        EXPECT_EQ(Red(pixels[y * w + w - 1]), 255u);
        EXPECT_EQ(Red(pixels[y * w + 7]), 102u) << "two of five lit";
        EXPECT_EQ(Red(pixels[y * w + 8]), 153u);
        EXPECT_EQ(pixels[y * w + 8] >> 24, 255u) << "opaque stays opaque";
    }
}

TEST(WorldBlurTest, AFrameDrawnThroughTheTargetIsBlurredOnTheScreen) {
    constexpr int w = 64, h = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    WorldBlurTarget blur;
    ASSERT_TRUE(blur.Begin(renderer, w, h, {0, 0, 0, 255}));
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_Rect right{w / 2, 0, w / 2, h};
    SDL_RenderFillRect(renderer, &right);  // black left half, white right half
    blur.End();
    std::vector<Uint32> out(w * h);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.data(), w * 4), 0);
    int row = h / 2;
    EXPECT_LT(Red(out[row * w + 2]), 40u);
    EXPECT_GT(Red(out[row * w + w - 3]), 215u);
    // Around the edge the two halves blend over several pixels.
    int between = 0;
    for (int x = 0; x < w; ++x) between += Red(out[row * w + x]) > 30 && Red(out[row * w + x]) < 225;
    EXPECT_GE(between, 8);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
