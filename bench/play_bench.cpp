// The cost of the course's building blocks and of one frame of steady play, with its heap
// allocations. No rendering: this is the game logic and physics alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "course/ground_manager.h"
#include "course/plane_gen.h"
#include "camera/camera_follow.h"
#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "engine/physics/physics.h"
#include "engine/math/random.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "game/round.h"
#include "progression/my_level_manager.h"
#include "scenes/main_scene.h"

namespace {

// The Main scene in memory only, started and playing.
struct PlayingScene {
    std::unique_ptr<engine::Engine> engine;
    PlayingScene() {
        engine::Random::Seed(1);
        engine = std::make_unique<engine::Engine>(engine::Engine::Options{});
        scenes::RegisterScenes();
        engine->LoadScene("Main");
        engine->RunFrames(1);
        Gm()->StartGame();
        engine->RunFrames(30);
    }
    game::GameManager* Gm() { return game::GameManager::Instance(); }
    game::PlayerController* Ball() { return Gm()->playerController; }
    template <typename T>
    T* Find() { return engine->FindObjectOfType<T>(); }
};

// Building the next segment with its mesh and collider. Box2D files the collider's new pieces
// for the next step's contact search; that step is left out of the build's time here, and the
// second benchmark times the two together.
void BM_SegmentBuild(benchmark::State& state) {
    PlayingScene scene;
    auto* completed = scene.Find<course::PlaneGen2>();
    for (auto _ : state) {
        completed->PlaceNextSegment();
        state.PauseTiming();
        scene.engine->Physics().Step(0.02f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SegmentBuild);

void BM_SegmentBuildAndNextStep(benchmark::State& state) {
    PlayingScene scene;
    auto* completed = scene.Find<course::PlaneGen2>();
    for (auto _ : state) {
        completed->PlaceNextSegment();
        scene.engine->Physics().Step(0.02f);
    }
}
BENCHMARK(BM_SegmentBuildAndNextStep);

// One frame of play: the ball aimed with a drag, shot, flying, rolling and resting, over and
// over from its tee.
struct SteadyPlay {
    PlayingScene scene;
    game::PlayerController* ball = scene.Ball();
    course::PlaneGen2* tee = scene.Find<course::PlaneGen2>();
    int phase = 0;
    uint64_t shots = 0;
    void Frame() {
        engine::Engine& e = *scene.engine;
        engine::Input& input = e.GetInput();
        if (phase == 0) {
            game::Round::Current()->SetStrokes(5);
            ball->transform().SetPosition(tee->playerStartPos);
            ball->myRB->SetVelocity({0, 0});
            input.PointerDown({300, 500});
        } else if (phase < 9) {
            input.PointerMove({300.0f - 8.0f * static_cast<float>(phase), 500.0f - 4.0f * static_cast<float>(phase)});
        } else if (phase == 9) {
            input.PointerUp({230, 465});
            ++shots;
        }
        e.RunFrames(1);
        // After the shot: fly and roll, then start again once the ball rests (or after 4 s).
        if (phase < 10 || (phase < 130 && !(phase > 20 && ball->canDrag))) ++phase;
        else phase = 0;
    }
};

// The steady frame, with its heap allocations (frames that start a timed sequence, the hit
// sound, may allocate its frame), and then the same play profiled: where a frame's time goes,
// physics, scripts (start-ups and updates), timed sequences (and delayed calls) and widgets, in
// nanoseconds per frame, and the whole frame against its physics alone. With the argument 1 the
// level manager (the look following the stored level every frame) is switched off, as the
// reference for what it costs.
void BM_SteadyPlayFrame(benchmark::State& state) {
    SteadyPlay play;
    if (state.range(0) == 1) play.scene.Find<progression::MyLevelManager>()->SetEnabled(false);
    engine::Engine& e = *play.scene.engine;
    uint64_t frames = 0, allocs = 0, quietAllocs = 0, starts = 0;
    auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        uint64_t a0 = bench::allocations.load(), s0 = e.CoroutinesStarted();
        play.Frame();
        uint64_t a = bench::allocations.load() - a0, s = e.CoroutinesStarted() - s0;
        allocs += a;
        starts += s;
        if (s == 0) quietAllocs += a;
        ++frames;
    }
    double frameNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - began).count() /
                     static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["allocs_outside_sequence_starts"] = static_cast<double>(quietAllocs);
    state.counters["sequence_starts_per_frame"] = static_cast<double>(starts) / static_cast<double>(frames);
    state.counters["shots"] = static_cast<double>(play.shots);
    // The profile: the same play on, for as many frames again (at least a few shots' worth).
    e.SetProfiling(true);
    uint64_t profiled = std::max<uint64_t>(frames, 20000);
    for (uint64_t i = 0; i < profiled; ++i) play.Frame();
    const auto& profile = e.Profile();
    for (int p = 0; p < engine::Runtime::FrameProfile::kRender; ++p)
        state.counters[std::string("ns_") + engine::Runtime::FrameProfile::kNames[p]] =
            profile.nanoseconds[p] / static_cast<double>(profile.frames);
    double physicsNs = profile.nanoseconds[engine::Runtime::FrameProfile::kPhysics] / static_cast<double>(profile.frames);
    state.counters["frame_over_physics"] = frameNs / physicsNs;
    e.SetProfiling(false);
}
BENCHMARK(BM_SteadyPlayFrame)->Arg(0)->Arg(1);

// The physics step alone with one ball on the ground, for comparison.
void BM_PhysicsStep(benchmark::State& state) {
    PlayingScene scene;
    for (auto _ : state) scene.engine->Physics().Step(0.02f);
}
BENCHMARK(BM_PhysicsStep);

// The frame that sinks the ball (score, next segment, mesh, collider, camera travel) and the
// bridging copy that follows half a glide later.
void BM_WinFrame(benchmark::State& state) {
    PlayingScene scene;
    engine::Engine& e = *scene.engine;
    game::PlayerController* ball = scene.Ball();
    auto* grounds = scene.Find<course::GroundManager>();
    auto* g1 = scene.Find<course::PlaneGen1>();
    auto* g2 = scene.Find<course::PlaneGen2>();
    auto* follow = engine::Camera::Main()->gameObject()->GetComponent<camera::CameraFollow>();
    uint64_t allocs = 0, wins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Wait out the previous travel, then rest the ball at the bottom of the current hole.
        while (follow->isMoving) e.RunFrames(1);
        course::PlaneGen* g = grounds->currentGround == 1 ? static_cast<course::PlaneGen*>(g1) : g2;
        engine::Vec3 bottom = g->WorldPoint(g->middlePoint);
        ball->transform().SetPosition({bottom.x, bottom.y + 0.31f, 5});
        ball->myRB->SetVelocity({0, 0});
        ball->canDrag = true;
        int score = game::Round::Current()->Score();
        uint64_t a0 = bench::allocations.load();
        state.ResumeTiming();
        e.RunFrames(1);
        g->GenerateG3();
        state.PauseTiming();
        allocs += bench::allocations.load() - a0;
        if (game::Round::Current()->Score() == score + 1) ++wins;
        state.ResumeTiming();
    }
    state.counters["wins"] = static_cast<double>(wins);
    state.counters["allocs_per_win"] = static_cast<double>(allocs) / static_cast<double>(wins ? wins : 1);
}
BENCHMARK(BM_WinFrame)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
