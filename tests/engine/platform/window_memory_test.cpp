// The window's size, place and fullscreen state kept in the save file across a restart, with a
// real window on SDL's offscreen video driver (the tests' SDL_VIDEODRIVER).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/platform/platform.h"
#include "engine/store/preferences.h"
#include "support/temp_dir.h"

namespace {

class WindowMemoryTest : public ::testing::Test {
protected:
    // A window nobody sees is refused unless its driver was asked for.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    std::unique_ptr<engine::Platform> Start(std::optional<bool> fullscreen = std::nullopt) {
        auto platform = std::make_unique<engine::Platform>();
        engine::Platform::Config config;
        config.dataDir = data_.Path();
        config.fullscreen = fullscreen;
        std::string error;
        {
#if defined(__SANITIZE_ADDRESS__)
            // The offscreen driver's window surface keeps a few blocks of a GL library it loads
            // to the end of the process; they are no leak of the game's.
            __lsan::ScopedDisabler libraryBlocks;
#endif
            EXPECT_TRUE(platform->Init(config, error)) << error;
        }
        return platform;
    }
    static SDL_Point SizeOf(engine::Platform& platform) {
        SDL_Point size{};
        SDL_GetWindowSize(platform.Window(), &size.x, &size.y);
        return size;
    }

    testing_support::TempDir data_;
};

TEST_F(WindowMemoryTest, TheSizeAndPlaceSurviveARestart) {
    {
        auto first = Start();
        ASSERT_NE(first->Window(), nullptr);
        SDL_SetWindowSize(first->Window(), 333, 590);
        SDL_SetWindowPosition(first->Window(), 40, 30);
    }
    auto second = Start();
    SDL_Point size = SizeOf(*second);
    EXPECT_EQ(size.x, 333);
    EXPECT_EQ(size.y, 590);
    int x = 0, y = 0;
    SDL_GetWindowPosition(second->Window(), &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    EXPECT_FALSE(second->Fullscreen());
}

TEST_F(WindowMemoryTest, FullscreenIsRememberedAndTheCommandLineOverridesIt) {
    {
        auto first = Start();
        SDL_SetWindowSize(first->Window(), 360, 640);
        first->SetFullscreen(true);
        EXPECT_TRUE(first->Fullscreen());
    }
    {
        auto again = Start();
        EXPECT_TRUE(again->Fullscreen()) << "left in fullscreen, started in fullscreen";
    }
    {
        auto windowed = Start(false);  // --window
        EXPECT_FALSE(windowed->Fullscreen());
        SDL_Point size = SizeOf(*windowed);
        EXPECT_EQ(size.x, 360) << "back at the size it had before fullscreen";
        EXPECT_EQ(size.y, 640);
    }
    auto forced = Start(true);  // --fullscreen
    EXPECT_TRUE(forced->Fullscreen());
}

TEST_F(WindowMemoryTest, ASizeLargerThanTheScreenOrAPlaceOffItIsFittedBack) {
    {
        engine::PreferenceStore store(data_.Path());  // as a hand edit or another screen left it
        store.SetInt("WindowWidth", 30000);
        store.SetInt("WindowHeight", 40000);
        store.SetInt("WindowX", -90000);
        store.SetInt("WindowY", 90000);
    }
    auto second = Start();
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0);
    SDL_Point size = SizeOf(*second);
    EXPECT_LE(size.x, screen.w);
    EXPECT_LE(size.y, screen.h);
    int x = 0, y = 0;
    SDL_GetWindowPosition(second->Window(), &x, &y);
    EXPECT_GT(x, -90000) << "a place on no screen is given up";
}

}  // namespace
