// Frame pacing: how evenly the ball moves on screen when the wall clock does not tick exactly
// once per 1/60 s. The game is played headless by the built-in player at 60 frames a second,
// each frame advancing game time by an interval drawn around 1/60 s (normal, 1 ms spread, cut
// at 4 ms, fixed seed), while the physics keeps its fixed 0.02 s step. The same game, frame for
// frame, is run with the bodies drawn between their physics steps and without, side by side.
//
// Reported per run:
// - interval_p01, interval_p50, interval_p99: how much game time the picture moves on from one
//   frame to the next, against the 1/60 s target. A clock body (a body nothing touches, moving
//   at one unit a second) is drawn like the ball; where it is drawn tells the game time shown.
// - step_p01, step_max: the ball's drawn step from one frame to the next against its speed
//   times the frame's interval, over the frames in which the ball moves (1 is perfectly even).
//   The speed is the larger of its speeds over the last two physics steps, the steps that one
//   frame's drawn step can span.
// - still_share: of those frames, the share in which the drawn ball did not move at all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "autoplay/autopilot.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/drawn_transform.h"
#include "engine/system/engine.h"
#include "engine/time/time.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "scenes/main_scene.h"
#include "services/advertisement.h"

namespace {

constexpr uint64_t kSeed = 1;
constexpr int kFrames = 36000;             // ten minutes of play at 60 frames a second
constexpr double kTarget = 1.0 / 60.0;     // the interval the scene asks for
constexpr double kSpread = 0.001;          // seconds: the wall clock's jitter (one sigma)
constexpr float kMovingSpeed = 1;          // units per second: slower counts as resting

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    size_t i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values.end());
    return values[i];
}

// The Main scene in memory, played by the built-in player with a jittering clock.
class PacedGame {
public:
    explicit PacedGame(bool interpolate) : interpolate_(interpolate) {
        game::GameManager::isRestart = false;
        services::Advertisement::SetMode(services::AdsMode::Ready);
        engine::Random::Seed(kSeed);
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{});
        scenes::RegisterScenes();
        engine_->LoadScene("Main");
        autoplay::AutopilotConfig pilot;
        pilot.seed = kSeed;
        pilot_ = std::make_unique<autoplay::Autopilot>(pilot);
        // The clock body: no collider, no gravity, so it touches nothing and only tells time.
        engine::GameObject* clock = engine_->CreateObject("PacingClock");
        engine_->DontDestroyOnLoad(clock);  // it outlives the scene reloads of a restart
        clock_ = clock->AddComponent<engine::Rigidbody2D>();
        clock_->gravityScale = 0;
        clock_->interpolate = interpolate;
        clock_->SetVelocity({1, 0});
    }

    // One frame of `dt` seconds of wall clock.
    void Frame(float dt) {
        pilot_->BeforeFrame(*engine_);
        engine_->Frame(dt);
    }
    engine::Engine& Engine() { return *engine_; }

    // The ball once the game has started, its body drawn as this run asks; null before.
    game::PlayerController* Ball() {
        game::GameManager* gm = game::GameManager::Instance();
        game::PlayerController* ball = gm ? gm->playerController : nullptr;
        if (ball && ball->myRB) ball->myRB->interpolate = interpolate_;
        return ball && ball->myRB ? ball : nullptr;
    }
    engine::Vec3 Drawn(const engine::Transform& t) const {
        return engine::DrawnTransform(t, engine_->FixedStepFraction()).Position();
    }
    double ClockDrawnTime() const { return Drawn(clock_->transform()).x; }

private:
    bool interpolate_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<autoplay::Autopilot> pilot_;
    engine::Rigidbody2D* clock_ = nullptr;
};

void BM_FramePacing(benchmark::State& state) {
    const bool interpolate = state.range(0) != 0;
    const float step = engine::Time::fixedDeltaTime;
    static bool warm = false;
    if (!warm) {
        // The first scene load synthesises the game's sounds; keep that out of both timings.
        PacedGame warmUp(true);
        warmUp.Frame(static_cast<float>(kTarget));
        warm = true;
    }
    for (auto _ : state) {
        PacedGame game(interpolate);
        std::mt19937 clock(7);
        std::normal_distribution<double> jitter(0.0, kSpread);
        std::vector<double> intervals, evenness;
        intervals.reserve(kFrames);
        evenness.reserve(kFrames);
        int moving = 0, still = 0;
        bool haveLast = false;
        double lastShown = 0;
        engine::Vec3 lastDrawn{}, lastReal{};
        float lastVelocity = 0;
        // The ball's speed over each of the last two physics steps, from where the steps put it:
        // the drawn step of a frame covers parts of those two steps at most.
        float stepSpeed[2] = {0, 0};
        int lastSteps = game.Engine().Physics().StepCount();
        for (int frame = 0; frame < kFrames; ++frame) {
            const float dt = static_cast<float>(kTarget + std::clamp(jitter(clock), -4 * kSpread, 4 * kSpread));
            game.Frame(dt);
            const int steps = game.Engine().Physics().StepCount() - lastSteps;
            lastSteps += steps;
            const double shown = game.ClockDrawnTime();
            if (haveLast) intervals.push_back((shown - lastShown) / kTarget);
            lastShown = shown;
            game::PlayerController* ball = game.Ball();
            if (!ball) continue;
            const engine::Transform* picture = ball->transform().Find("Visual");
            const engine::Vec3 drawn = game.Drawn(picture ? *picture : ball->transform());
            const engine::Vec3 real = ball->transform().Position();
            const float velocity = ball->myRB->Velocity().Length();
            if (haveLast) {
                const float jump = engine::Distance(real, lastReal);
                // Put back on a tee: further than its speed carries it. No motion to measure.
                const bool placed = jump > 0.5f + 3 * std::max(velocity, lastVelocity) * step * static_cast<float>(std::max(steps, 1));
                if (placed) {
                    stepSpeed[0] = stepSpeed[1] = 0;
                } else if (steps > 0) {
                    stepSpeed[0] = steps > 1 ? jump / (steps * step) : stepSpeed[1];
                    stepSpeed[1] = jump / (steps * step);
                }
                const float speed = std::max(stepSpeed[0], stepSpeed[1]);
                if (!placed && std::min(stepSpeed[0], stepSpeed[1]) > kMovingSpeed) {
                    const float drawnStep = engine::Distance(drawn, lastDrawn);
                    evenness.push_back(drawnStep / (speed * dt));
                    ++moving;
                    still += drawnStep == 0 ? 1 : 0;
                }
            }
            haveLast = true;
            lastDrawn = drawn;
            lastReal = real;
            lastVelocity = velocity;
        }
        state.counters["interval_p01"] = Percentile(intervals, 0.01);
        state.counters["interval_p50"] = Percentile(intervals, 0.50);
        state.counters["interval_p99"] = Percentile(intervals, 0.99);
        state.counters["step_p01"] = Percentile(evenness, 0.01);
        state.counters["step_max"] = evenness.empty() ? 0 : *std::max_element(evenness.begin(), evenness.end());
        state.counters["still_share"] = moving ? static_cast<double>(still) / moving : 0;
        state.counters["moving_frames"] = moving;
    }
    state.SetLabel(interpolate ? "drawn between physics steps" : "drawn at the latest step");
}
BENCHMARK(BM_FramePacing)->ArgName("interpolate")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
