// Pictures of the course's look for the README: each theme in the middle of a game, a coin
// flying up after the ball took it, and the blurred course behind the pause menu; and the
// settings sheet, as it opens and in German at the largest text size (both pages). The Main scene is played
// by the built-in player, headless, on the software renderer at 540x960.
//
//   look_shots OUTPUT_DIR
#include <SDL.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "autoplay/autopilot.h"
#include "camera/camera_controller.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "engine/text/font_library.h"
#include "environment/background_generator.h"
#include "environment/course_coins.h"
#include "game/game_manager.h"
#include "ui/language_choice.h"
#include "ui/settings_pages.h"
#include "ui/text_size_choice.h"
#include "ui/ui_manager.h"
#include "game/player_controller.h"
#include "scenes/main_scene.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

class Session {
public:
    explicit Session(bool desert) : desert_(desert) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        engine::Random::Seed(1);
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{});
        engine_->Render().SetRenderer(renderer_);
        scenes::RegisterScenes();
        engine_->LoadScene("Main");
        autoplay::AutopilotConfig config;
        pilot_ = std::make_unique<autoplay::Autopilot>(config);
    }
    ~Session() {
        pilot_.reset();
        engine_.reset();
        engine::FontLibrary::ReleaseTextures();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // Plays frames until `done` holds (false after `maxFrames`), drawing only the last one.
    bool PlayUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame(false);
        }
        return done();
    }
    void Frame(bool draw) {
        // As the level choice does: the theme asked for every frame; after the frame's updates
        // too, since the level choice itself asks for snow in the endless game.
        auto wear = [this] {
            if (auto* look = engine_->FindObjectOfType<environment::BackgroundGenerator>())
                desert_ ? look->WearDesert() : look->WearSnow();
        };
        wear();
        pilot_->BeforeFrame(*engine_);
        engine_->RunFrames(1);
        wear();
        if (draw) engine_->Render().RenderFrame(kWidth, kHeight);
    }
    bool Save(const std::string& path) {
        Frame(true);
        std::string error;
        if (!engine_->Render().SaveScreenshot(path, kWidth, kHeight, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            return false;
        }
        std::printf("wrote %s\n", path.c_str());
        return true;
    }
    engine::Engine& E() { return *engine_; }
    game::PlayerController* Ball() { return game::GameManager::Instance()->playerController; }
    bool BallFlying(float minHeight) {
        auto* gm = game::GameManager::Instance();
        if (!gm || gm->GetGameState() != game::GameState::Playing || !Ball() || !Ball()->myRB) return false;
        engine::Camera* cam = engine::Camera::Main();
        engine::Vec3 v = cam->WorldToViewportPoint(Ball()->transform().Position());
        return Ball()->myRB->Velocity().Length() > 8 && v.y > minHeight && v.y < 0.8f && v.x > 0.2f && v.x < 0.8f;
    }

private:
    bool desert_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<autoplay::Autopilot> pilot_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: look_shots OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    SDL_Init(SDL_INIT_EVENTS);
    bool ok = true;
    for (bool desert : {false, true}) {
        Session s(desert);
        // Mid-game: a few holes on, the ball high in flight.
        int frameCount = 0;
        ok = ok && s.PlayUntil([&] { return ++frameCount > 1500 && s.BallFlying(0.45f) && game::GameManager::Instance()->round.HoleWind().Force() != 0; }, 20000);
        ok = ok && s.Save(dir + (desert ? "/theme-desert.png" : "/theme-snow.png"));
        if (desert) continue;
        // The blurred course behind the pause menu.
        ui::UIManager::Instance()->TogglePause();
        s.Frame(false);
        ok = ok && s.Save(dir + "/pause-blur.png");
        ui::UIManager::Instance()->TogglePause();
        // A coin taken: a few frames into its flight up.
        auto* coins = s.E().FindObjectOfType<environment::CourseCoins>();
        int taken = coins->CoinsTaken();
        ok = ok && s.PlayUntil([&] { return coins->CoinsTaken() > taken; }, 400000);
        for (int i = 0; i < 7; ++i) s.Frame(false);
        ok = ok && s.Save(dir + "/coin-taken.png");
    }
    // The settings on the start screen: as they open, then in German at 150%, both pages.
    {
        Session s(false);
        auto settled = [&] {
            for (int i = 0; i < 90; ++i) s.Frame(false);  // the sheet's opening is over
        };
        settled();
        ui::UIManager::Instance()->ShowSettingsUI();
        settled();
        ok = ok && s.Save(dir + "/settings.png");
        s.E().Preferences().SetString(ui::LanguageChoice::kKey, "de");
        s.E().Preferences().SetInt(ui::TextSizeChoice::kKey, 150);
        s.E().ReloadScene();
        settled();
        ui::UIManager::Instance()->ShowSettingsUI();
        settled();
        ok = ok && s.Save(dir + "/settings-de-150.png");
        ui::UIManager::Instance()->settings.panel->GetComponent<ui::SettingsPages>()->Show(ui::SettingsPages::Page::More);
        ok = ok && s.Save(dir + "/settings-more-de-150.png");
    }
    return ok ? 0 : 1;
}
