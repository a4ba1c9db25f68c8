// Taking the frame for the clip: through a texture the frame is shrunk on the renderer and read
// at the clip's size only when collected, the picture kept at its own size and read on demand;
// drawn straight onto a surface the whole view is read at once. The frame's drawing goes on
// into its own target afterwards.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/render/frame_grab.h"

namespace {

constexpr int kViewW = 540, kViewH = 960;
constexpr SDL_Point kClip{270, 480}, kPicture{540, 960};

class FrameGrabTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kViewW, kViewH, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        grab_.Release();
        if (view_) SDL_DestroyTexture(view_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        SDL_Quit();
    }
    // Four quarters of plain colours: red, green / blue, white.
    void DrawQuarters(int w, int h) {
        const SDL_Color colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        for (int q = 0; q < 4; ++q) {
            SDL_SetRenderDrawColor(renderer_, colours[q].r, colours[q].g, colours[q].b, 255);
            SDL_Rect r{(q % 2) * w / 2, (q / 2) * h / 2, w / 2, h / 2};
            SDL_RenderFillRect(renderer_, &r);
        }
    }
    engine::DrawContext View(int w, int h) const {
        engine::DrawContext ctx;
        ctx.renderer = renderer_;
        ctx.width = w;
        ctx.height = h;
        return ctx;
    }
    // The quarters as RGBA in memory order (red in the low byte), at a point of a w x h picture.
    static void ExpectQuarters(const std::uint32_t* rgba, int w, int h, const char* what) {
        const std::uint32_t expected[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
        for (int q = 0; q < 4; ++q) {
            const int x = (q % 2) * w / 2 + w / 4, y = (q / 2) * h / 2 + h / 4;
            EXPECT_EQ(rgba[static_cast<size_t>(y) * w + x], expected[q]) << what << " quarter " << q;
        }
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* view_ = nullptr;
    engine::FrameGrab grab_;
};

TEST_F(FrameGrabTest, AFrameInATextureIsShrunkThereAndReadAtTheStartOfTheNext) {
    view_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kViewW, kViewH);
    ASSERT_NE(view_, nullptr);
    ASSERT_EQ(SDL_SetRenderTarget(renderer_, view_), 0);
    DrawQuarters(kViewW, kViewH);

    ASSERT_EQ(grab_.Grab(View(kViewW, kViewH), kClip, kPicture, /*stamp=*/2.5, /*anyRenderer=*/true), engine::FrameGrab::Taken::Later);
    EXPECT_EQ(SDL_GetRenderTarget(renderer_), view_) << "the frame goes on being drawn where it was";
    EXPECT_TRUE(grab_.Pending());
    SDL_SetRenderTarget(renderer_, nullptr);  // the frame ends

    ASSERT_TRUE(grab_.Collect());
    EXPECT_EQ(grab_.Stamp(), 2.5) << "the frame's stamp comes with it";
    EXPECT_FALSE(grab_.Pending());
    EXPECT_FALSE(grab_.Collect()) << "a frame is collected once";
    ASSERT_EQ(grab_.Width(), kClip.x);
    ASSERT_EQ(grab_.Height(), kClip.y);
    ExpectQuarters(grab_.Pixels(), kClip.x, kClip.y, "clip");
    EXPECT_EQ(SDL_GetRenderTarget(renderer_), nullptr) << "collecting leaves the target as it was";

    std::vector<std::uint8_t> picture;
    int w = 0, h = 0;
    ASSERT_TRUE(grab_.ReadPicture(picture, w, h));
    ASSERT_EQ(w, kPicture.x);
    ASSERT_EQ(h, kPicture.y);
    ExpectQuarters(reinterpret_cast<const std::uint32_t*>(picture.data()), w, h, "picture");
}

TEST_F(FrameGrabTest, APictureIsNeverLargerThanTheView) {
    constexpr int kSmallW = 300, kSmallH = 400;
    view_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSmallW, kSmallH);
    ASSERT_EQ(SDL_SetRenderTarget(renderer_, view_), 0);
    DrawQuarters(kSmallW, kSmallH);
    ASSERT_EQ(grab_.Grab(View(kSmallW, kSmallH), kClip, kPicture, 0, true), engine::FrameGrab::Taken::Later);
    std::vector<std::uint8_t> picture;
    int w = 0, h = 0;
    ASSERT_TRUE(grab_.ReadPicture(picture, w, h));
    EXPECT_EQ(w, kSmallW);
    EXPECT_EQ(h, kSmallH);
}

TEST_F(FrameGrabTest, AFrameOnASurfaceOrASoftwareTextureIsReadWholeAtOnce) {
    // Straight onto the surface (the headless game), and into a texture of SDL's software
    // renderer without being asked to shrink there (the caller shrinks faster).
    for (bool intoTexture : {false, true}) {
        if (intoTexture) {
            view_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kViewW, kViewH);
            ASSERT_EQ(SDL_SetRenderTarget(renderer_, view_), 0);
        }
        DrawQuarters(kViewW, kViewH);
        ASSERT_EQ(grab_.Grab(View(kViewW, kViewH), kClip, kPicture, 1.5), engine::FrameGrab::Taken::Now) << intoTexture;
        EXPECT_FALSE(grab_.Shrunk());
        EXPECT_EQ(grab_.Stamp(), 1.5);
        ASSERT_EQ(grab_.Width(), kViewW);
        ExpectQuarters(grab_.Pixels(), kViewW, kViewH, intoTexture ? "texture" : "surface");
        std::vector<std::uint8_t> picture;
        int w = 0, h = 0;
        ASSERT_TRUE(grab_.ReadPicture(picture, w, h));
        EXPECT_EQ(w, kViewW);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
}

TEST_F(FrameGrabTest, NothingDrawnNothingTaken) {
    EXPECT_EQ(grab_.Grab(View(0, 0), kClip, kPicture, 0), engine::FrameGrab::Taken::Nothing);
    EXPECT_TRUE(grab_.Empty());
    std::vector<std::uint8_t> picture;
    int w = 0, h = 0;
    EXPECT_FALSE(grab_.ReadPicture(picture, w, h));
    EXPECT_FALSE(grab_.Collect());
}

}  // namespace
