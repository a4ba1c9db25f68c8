/*
 * Renders the advertisement, leaderboard, achievements, alert and rating prompt offscreen and
 * reads single pixels back to see what covers the game. The camera clears to one known sky colour,
 * so a pixel with exactly that colour means nothing is drawn over it. Each check opens a screen,
 * runs some frames, samples a point and closes the screen with the back key before the next one
 * opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/platform/platform.h"
#include "services/advertisement.h"
#include "services/alert_dialog.h"
#include "services/game_services.h"
#include "services/native_ui.h"
#include "services/overlay_theme.h"
#include "services/store_review.h"
#include "service_test_support.h"

namespace {

// Draws the service screens through the real offscreen renderer, one after the other, and checks
// that each really covers the game: the course's sky colour must be gone where the screen is.
class OverlayRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Platform::Config config;
        config.headless = true;
        config.dataDir = dir_.Path();
        std::string error;
        // Without a platform there is no engine for the lines below, so setup stops here and shows
        // the platform's error text.
        ASSERT_TRUE(platform_.Init(config, error)) << error;
        services::ServiceHost::Install();
        auto* camera = platform_.GetEngine().CreateObject("Camera")->AddComponent<engine::Camera>();
        camera->gameObject()->tag = "MainCamera";
        camera->backgroundColor = engine::Color::Rgb(120, 190, 230);
        // Draws a first frame, so the tests have a picture to read from the start.
        Run(1);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) platform_.RunFrame();
    }
    // Reads one pixel of what was last drawn. In ABGR8888 red sits in the lowest byte, so the sky
    // reads as 0xFFE6BE78 and splits into 0x78 = 120, 0xBE = 190 and 0xE6 = 230. Alpha is not read
    // but set to 255.
    SDL_Color Pixel(float x, float y) {
        SDL_Renderer* r = platform_.GetEngine().Render().Renderer();
        SDL_Rect at{static_cast<int>(x), static_cast<int>(y), 1, 1};
        Uint32 value = 0;
        EXPECT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ABGR8888, &value, 4), 0);
        return {static_cast<Uint8>(value & 0xff), static_cast<Uint8>((value >> 8) & 0xff), static_cast<Uint8>((value >> 16) & 0xff), 255};
    }
    // An exact match, so even a slight dimming counts as covered.
    bool IsSky(SDL_Color c) { return c.r == 120 && c.g == 190 && c.b == 230; }
    void Back() {
        platform_.GetEngine().GetInput().BackKey();
        Run(1);
    }

    services_test::TempDir dir_;
    engine::Platform platform_;
};

TEST_F(OverlayRenderTest, EachScreenCoversTheGameWhileOpenAndLeavesItWhenClosed) {
    const float w = static_cast<float>(platform_.GetEngine().ScreenWidth());
    const float h = static_cast<float>(platform_.GetEngine().ScreenHeight());
    ASSERT_TRUE(IsSky(Pixel(5, 5)));

    services::Advertisement::Show(services::Advertisement::kRewardedPlacement, {});
    Run(20);
    EXPECT_FALSE(IsSky(Pixel(w * 0.5f, h * 0.5f)));
    Back();  // skips it
    EXPECT_TRUE(IsSky(Pixel(w * 0.5f, h * 0.5f)));

    // The leaderboard does not open before sign-in, which takes a frame to complete.
    services::GameServices::Initialize();
    Run(1);
    services::GameServices::ReportScore(12, "Score");
    services::GameServices::ShowLeaderboardUI();
    Run(10);
    // Sampled in the corner, not the middle: these views must reach the edges of the screen.
    EXPECT_FALSE(IsSky(Pixel(5, 5)));
    Back();
    services::GameServices::ShowAchievementsUI();
    Run(10);
    EXPECT_FALSE(IsSky(Pixel(5, 5)));
    Back();

    ASSERT_TRUE(services::NativeUI::ShowTwoButtonAlert("Exit Game", "Are you sure you want to exit?", "Yes", "No", [](int) {}));
    Run(10);
    const SDL_FRect card = services::ServiceHost::Get().Dialog().CurrentLayout().card;
    // Twelve pixels in from the card's left edge and halfway down, where its plain colour must
    // show.
    const SDL_Color middle = Pixel(card.x + 12, card.y + card.h * 0.5f);
    EXPECT_EQ(middle.r, services::theme::kCard.r);
    EXPECT_EQ(middle.b, services::theme::kCard.b);
    const SDL_Color dimmed = Pixel(5, 5);
    EXPECT_LT(dimmed.b, 230);  // the game shows through, darker
    EXPECT_GT(dimmed.b, 0);
    Back();

    services::StoreReview::RequestRating();
    Run(10);
    EXPECT_FALSE(IsSky(Pixel(5, 5)));
    Back();
    Run(1);
    EXPECT_TRUE(IsSky(Pixel(5, 5)));
}

}  // namespace

namespace {

// The leaderboard and the achievements cover the game wholly, so nothing behind bleeds through
// their rows.
TEST_F(OverlayRenderTest, TheFullScreenViewsAreOpaque) {
    services::GameServices::Initialize();
    Run(1);
    for (bool board : {true, false}) {
        if (board)
            services::GameServices::ShowLeaderboardUI();
        else
            services::GameServices::ShowAchievementsUI();
        Run(30);
        // The backdrop colour must match exactly, so the view has to be fully opaque within the
        // thirty frames above.
        const SDL_Color c = Pixel(3, 400);
        EXPECT_EQ(c.r, services::theme::kDeepBackdrop.r) << board;
        EXPECT_EQ(c.g, services::theme::kDeepBackdrop.g) << board;
        EXPECT_EQ(c.b, services::theme::kDeepBackdrop.b) << board;
        Back();
        // Lets the closed view go before the other one is opened.
        Run(2);
    }
}

}  // namespace
