#pragma once
// Drives the real Main scene headless with the manual clock: one engine per test, a fresh data
// directory, a fixed seed, and helpers to press, drag and release the pointer at pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "camera/camera_follow.h"
#include "course/ground_manager.h"
#include "course/plane_gen.h"
#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "engine/physics/physics.h"
#include "engine/math/random.h"
#include "engine/ui/ui_rect.h"
#include "services/advertisement.h"
#include "game/game_manager.h"
#include "support/temp_dir.h"
#include "game/player_controller.h"
#include "progression/score_manager.h"
#include "scenes/main_scene.h"
#include "scenes/start_layout.h"
#include "ui/ui_manager.h"

class MainSceneTest : public ::testing::Test {
protected:
    static constexpr uint64_t kSeed = 1;

    void SetUp() override { StartEngine(kSeed); }
    void TearDown() override { engine_.reset(); }

    // Creates the engine over the data directory and loads "Main"; the first frame runs the
    // scene's start-ups.
    void StartEngine(uint64_t seed, const std::string& dataDir = "", int screenWidth = 540, int screenHeight = 960) {
        engine_.reset();
        game::GameManager::isRestart = false;
        services::Advertisement::SetMode(services::AdsMode::Ready);
        engine::Random::Seed(seed);
        engine::Engine::Options options;
        options.dataDir = dataDir.empty() ? data_.Path() : dataDir;
        options.screenWidth = screenWidth;
        options.screenHeight = screenHeight;
        engine_ = std::make_unique<engine::Engine>(options);
        scenes::RegisterScenes();
        engine_->LoadScene("Main");
        engine_->RunFrames(1);
    }

    engine::Engine& E() { return *engine_; }
    game::GameManager* GM() { return game::GameManager::Instance(); }
    game::PlayerController* Ball() { return GM()->playerController; }
    game::Round* GameRound() { return &GM()->round; }
    ui::UIManager* Flow() { return ui::UIManager::Instance(); }
    engine::Vec3 BallPos() { return Ball()->transform().Position(); }
    course::GroundManager* Grounds() { return E().FindObjectOfType<course::GroundManager>(); }
    course::PlaneGen1* Gen1() { return E().FindObjectOfType<course::PlaneGen1>(); }
    course::PlaneGen2* Gen2() { return E().FindObjectOfType<course::PlaneGen2>(); }
    course::PlaneGen* Current() {
        return Grounds()->currentGround == 1 ? static_cast<course::PlaneGen*>(Gen1()) : Gen2();
    }
    camera::CameraFollow* Follow() { return engine::Camera::Main()->gameObject()->GetComponent<camera::CameraFollow>(); }
    // A sunk hole's celebration and the ball's hop are over, and the camera glides on.
    bool Gliding() { return Follow()->isMoving && !Gen1()->Sinking() && !Gen2()->Sinking(); }
    progression::ScoreManager* Score() { return progression::ScoreManager::Instance(); }

    void Frames(int n) { E().RunFrames(n); }
    // Runs frames until `done` holds; false if it never did within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            E().RunFrames(1);
        }
        return done();
    }

    // A press, a drag over a few frames and a release, in view pixels (origin bottom-left).
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        auto& input = E().GetInput();
        input.PointerDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove(engine::Lerp(from, to, static_cast<float>(i) / steps));
            Frames(1);
        }
        input.PointerUp(to);
        Frames(1);
    }
    void Tap(engine::Vec2 at) { Drag(at, at, 0); }
    // The middle of a widget in view pixels, where a finger would tap it.
    static engine::Vec2 CentreOf(engine::GameObject* widget) {
        return widget->GetComponent<engine::ui::UIRect>()->ScreenBounds().Center();
    }
    void TapWidget(engine::GameObject* widget) { Tap(CentreOf(widget)); }

    // Where the start screen's play button is, in view pixels.
    static constexpr engine::Vec2 kPlayButton{270, engine::ui::kReferenceHeight - scenes::start_layout::kPlayMiddle};
    // Starts a game the way a player does: a tap on the play button, then a frame for the
    // ball's own start-up.
    void StartPlaying() {
        Tap(kPlayButton);
        Frames(1);
        ASSERT_EQ(GM()->GetGameState(), game::GameState::Playing);
    }
    // Whether a world point lies inside a generator's solid outline (crossing count).
    static bool InsideGround(course::PlaneGen* g, engine::Vec2 world) {
        engine::Vec3 o = g->transform().Position();
        engine::Vec2 p{world.x - o.x, world.y - o.y};
        const auto& pts = g->pCollider->Points();
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside;
    }
    // Uses up every stroke with putts just beyond the dead zone and waits for the game to leave
    // play (the ball's death report).
    void RunOutOfStrokes() {
        for (int shots = 0; GameRound()->Strokes() > 0; ++shots) {
            ASSERT_LT(shots, 60) << "the putts are not being taken";
            WaitForRest();
            Drag({270, 600}, {252, 592});
        }
        ASSERT_TRUE(RunUntil([&] { return GM()->GetGameState() != game::GameState::Playing; }, 900));
    }
    bool BallAtRest() { return Ball()->canDrag; }
    // Waits past the next rest test (canDrag keeps its old value until then), then for rest.
    void WaitForRest() {
        Frames(8);
        ASSERT_TRUE(RunUntil([&] { return BallAtRest(); }, 900));
    }

    testing_support::TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
};
