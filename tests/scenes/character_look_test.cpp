// The chosen character in play: its picture on the ball, its colour on the trail, and the
// ball drawn so in a real frame.
#include <SDL.h>

#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/store/preferences.h"
#include "scenes/character_looks.h"
#include "scenes/main_scene_fixture.h"

namespace {

class CharacterLookTest : public MainSceneTest {
protected:
    void Choose(int index, const char* unlockKey = nullptr) {
        E().Preferences().SetInt("TARVO_CURRENT_CHARACTER", index);
        if (unlockKey) E().Preferences().SetInt(unlockKey, 1);
        StartEngine(kSeed, data_.Path());
    }
    engine::SpriteRenderer* BallPicture() {
        return Ball()->transform().Find("Visual")->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    const progression::CharacterTemplate& Look(int i) { return scenes::CharacterCatalogue()[static_cast<size_t>(i)]; }
};

TEST_F(CharacterLookTest, TheBallWearsTheChosenCharacterOnlyOnceItIsOwned) {
    struct Case {
        int chosen;
        const char* unlockKey;
        int worn;
    } cases[] = {{0, nullptr, 0}, {1, nullptr, 1}, {3, nullptr, 0}, {3, "MELON", 3}, {42, "PLANET", 7}};
    for (const Case& c : cases) {
        Choose(c.chosen, c.unlockKey);
        EXPECT_EQ(BallPicture()->sprite, Look(c.worn).picture) << "chose " << c.chosen;
        if (c.worn != 0)  // the plain ball's trail wears the course theme's colour
            EXPECT_EQ(Ball()->gameObject()->GetComponent<engine::TrailRenderer>()->startColor, Look(c.worn).trailColor);
    }
}

// A frame drawn by the software renderer in play: the middle of the ball is the yellow of the
// smiley, not the theme's colour of the plain ball.
TEST_F(CharacterLookTest, TheChosenCharacterIsDrawnOnTheBallInAHeadlessFrame) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    auto colourAtBall = [&] {
        E().Render().SetRenderer(renderer);
        E().Render().RenderFrame(540, 960);
        engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint(BallPos());
        SDL_LockSurface(surface);
        auto* row = static_cast<Uint8*>(surface->pixels) + (959 - static_cast<int>(at.y)) * surface->pitch;
        const Uint8* px = row + static_cast<int>(at.x) * 4;
        SDL_Color c{px[0], px[1], px[2], 255};
        SDL_UnlockSurface(surface);
        E().Render().SetRenderer(nullptr);
        return c;
    };
    Choose(1);  // Sunny
    StartPlaying();
    WaitForRest();
    SDL_Color sunny = colourAtBall();
    EXPECT_GT(sunny.r, 180);
    EXPECT_GT(sunny.g, 130);
    EXPECT_LT(sunny.b, 90) << "yellow";

    Choose(0);  // the plain ball, in the course theme's ball colour
    StartPlaying();
    WaitForRest();
    SDL_Color plain = colourAtBall();
    EXPECT_FALSE(plain.r > 180 && plain.g > 130 && plain.b < 90) << "not the smiley's yellow";
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
