// A window of another shape: its bars continue the backdrop drawn in the view, mirrored out from
// the view's edges and shaded, and nothing drawn after the backdrop (play, the screens) shows there.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/letterbox.h"

namespace {

// Draws each frame the way a game would and then checks single pixels of the window, which is a
// memory surface behind a software renderer. Begin sends drawing into a texture of the view,
// CaptureBackdrop marks where the backdrop ends, and Present puts view and bars on the window.
// Only after Present do reads give window colours, so that order matters in each test.
class LetterboxTest : public ::testing::Test {
protected:
    static constexpr int kW = 360, kH = 200;  // the window
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    // The letterbox goes first because destroying a renderer also frees its textures; the surface
    // outlives the renderer that draws into it.
    void TearDown() override {
        letterbox_.Release();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        SDL_Quit();
    }
    // Reads from the current target with the viewport reset, so x and y count from the window's
    // corner. ABGR8888 keeps red in the low byte: 0xFF0A28C8 gives r 200, g 40, b 10.
    SDL_Color Pixel(int x, int y) {
        Uint32 v = 0;
        SDL_Rect at{x, y, 1, 1};
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_ABGR8888, &v, 4);
        return {static_cast<Uint8>(v), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v >> 16), 255};
    }
    // The rectangle is in the current target's coordinates: between Begin and Present, {0, 0} is
    // the view's corner.
    void Fill(SDL_Rect r, SDL_Color c) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, &r);
    }
    // One frame: a backdrop of vertical stripes (a colour for each column band), then a "ball"
    // of play over the view's left edge.
    void DrawFrame(SDL_Rect view) {
        ASSERT_TRUE(letterbox_.Begin(renderer_, view, kW, kH));
        for (int x = 0; x < view.w; x += 10)
            Fill({x, 0, 10, view.h}, {static_cast<Uint8>(20 + x), 100, static_cast<Uint8>(220 - x), 255});
        letterbox_.CaptureBackdrop();
        // Covers window columns 120 to 125 when the view starts at 120. Drawn before the capture,
        // it would reappear mirrored at column 118, the image of column 121.
        Fill({0, 90, 6, 6}, {255, 0, 0, 255});
        letterbox_.Present();
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    engine::Letterbox letterbox_;
};

TEST_F(LetterboxTest, TheBarsMirrorTheBackdropOutFromTheViewsEdges) {
    const SDL_Rect view{120, 0, 120, kH};
    DrawFrame(view);
    EXPECT_EQ(Pixel(125, 50).r, 20) << "the view itself is drawn as it was";
    EXPECT_EQ(Pixel(121, 92).r, 255) << "and play over it";
    // For k = 25 the left pair is columns 145 and 94, both from the stripe with red 40. The
    // largest k, 95, still lies inside the 120-pixel bars.
    for (int k : {3, 25, 55, 95}) {
        // Just outside an edge shows the stripe just inside it, a little darker.
        SDL_Color inside = Pixel(view.x + k, 50), outside = Pixel(view.x - 1 - k, 50);
        // Equality is allowed for red, which can be as dark as 20; green is 100 throughout and
        // must be strictly darker.
        EXPECT_LT(outside.r, inside.r + 1) << k;
        EXPECT_GT(outside.r, inside.r / 3) << k;
        EXPECT_EQ(outside.g < inside.g, true) << k;
        SDL_Color insideRight = Pixel(view.x + view.w - 1 - k, 50), outsideRight = Pixel(view.x + view.w + k, 50);
        EXPECT_LE(outsideRight.b, insideRight.b) << k;
        EXPECT_GT(outsideRight.b, insideRight.b / 3) << k;
    }
    EXPECT_NE(Pixel(118, 92).r, 255) << "play is not mirrored into the bar";
}

TEST_F(LetterboxTest, ViewsOfEveryShapeFillTheirBarsAndNoBarsChangeNothing) {
    // Narrow bars, bars of 150 pixels that one mirror image of a 60-pixel view cannot fill, and no
    // bars.
    const SDL_Rect views[] = {{20, 0, 320, kH}, {150, 0, 60, kH}, {0, 0, kW, kH}};
    for (const SDL_Rect& view : views) {
        // Blackens the window itself, so that pixels left by the previous view cannot pass for
        // filled bars.
        SDL_SetRenderTarget(renderer_, nullptr);
        Fill({0, 0, kW, kH}, {0, 0, 0, 255});
        const bool bars = view.w < kW;
        ASSERT_EQ(letterbox_.Begin(renderer_, view, kW, kH), bars) << view.w;
        if (!bars) continue;
        Fill({0, 0, view.w, view.h}, {200, 200, 200, 255});
        letterbox_.Present();  // no backdrop was marked: the whole frame counts as backdrop
        for (int x : {0, view.x / 2, view.x - 1, view.x + view.w, kW - 1})
            EXPECT_GT(Pixel(x, 100).r, 60) << "view " << view.w << " at " << x << " is not left black";
        EXPECT_GT(Pixel(view.x - 1, 100).r, Pixel(0, 100).r) << "the shade deepens towards the window's edge";
        EXPECT_LT(Pixel(view.x - 1, 100).r, 200) << "the bars are shaded";
    }
}

TEST_F(LetterboxTest, AskedToAViewThatFillsTheWindowGoesThroughTheTextureUnchanged) {
    const SDL_Rect view{0, 0, kW, kH};
    ASSERT_TRUE(letterbox_.Begin(renderer_, view, kW, kH, /*always=*/true));
    EXPECT_NE(SDL_GetRenderTarget(renderer_), nullptr) << "the frame is drawn into the view's texture";
    Fill({0, 0, kW / 2, kH}, {200, 40, 10, 255});
    Fill({kW / 2, 0, kW / 2, kH}, {10, 40, 200, 255});
    letterbox_.Present();
    EXPECT_EQ(SDL_GetRenderTarget(renderer_), nullptr);
    // Columns 179 and 180 meet at the colour seam, so exact values there rule out shading,
    // blurring or a shift.
    for (int x : {0, kW / 2 - 1}) EXPECT_EQ(Pixel(x, kH / 2).r, 200) << x;
    for (int x : {kW / 2, kW - 1}) EXPECT_EQ(Pixel(x, kH / 2).b, 200) << x;
}

TEST_F(LetterboxTest, ATallWindowCarriesTheTopAndBottomRowsOn) {
    const SDL_Rect view{0, 50, kW, 100};
    ASSERT_TRUE(letterbox_.Begin(renderer_, view, kW, kH));
    Fill({0, 0, kW, 100}, {0, 0, 200, 255});  // sky
    Fill({0, 60, kW, 40}, {0, 200, 0, 255});  // ground at the bottom
    letterbox_.CaptureBackdrop();
    letterbox_.Present();
    for (int y : {0, 49}) {
        EXPECT_GT(Pixel(kW / 2, y).b, 60) << y << ": the sky goes on above";
        EXPECT_LT(Pixel(kW / 2, y).g, 40) << y << ": and no ground hangs in it";
    }
    // Row 199 tells carrying on from mirroring: a mirror image would show view row 50 there, which
    // is sky, since the ground starts at row 60.
    for (int y : {150, kH - 1}) {
        EXPECT_GT(Pixel(kW / 2, y).g, 60) << y << ": the ground goes on below";
        EXPECT_LT(Pixel(kW / 2, y).b, 40) << y;
    }
}

}  // namespace
