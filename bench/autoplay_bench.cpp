// Headless autoplay as a whole, the built-in player's shot search included: frames per wall
// second with and without drawing, the memory a long run holds on to, and whether the course
// still plays as it should far from the world's origin after 500 holes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/autopilot.h"
#include "autoplay_game.h"
#include "engine/system/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/math/random.h"
#include "engine/time/time.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "game/round.h"
#include "scenes/main_scene.h"
#include "services/advertisement.h"
#include "ui/ui_manager.h"

namespace {

// The headless game, played by the built-in player at default skill over a data directory of
// its own, as `fairway --headless --autoplay` plays it.
struct AutoplayRun : bench::AutoplayGame {
    AutoplayRun(bool render, int holes) : AutoplayGame("autoplay-bench", render, holes) {}
};

game::PlayerController* Ball() {
    game::GameManager* gm = game::GameManager::Instance();
    return gm ? gm->playerController : nullptr;
}

int StrokesLeft() {
    const game::Round* round = game::Round::Current();
    return round ? round->Strokes() : 0;
}

int Score() {
    const game::Round* round = game::Round::Current();
    return round ? round->Score() : 0;
}

double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }

// Resident memory now, from /proc/self/statm (pages), in bytes.
double ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// The most memory the process has held at any time, from getrusage, in bytes.
double PeakResidentBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;  // kilobytes on Linux
}

// What the engine holds that could grow with every hole.
struct Holdings {
    double resident = 0;
    size_t objects = 0;
    int bodies = 0, contacts = 0, proxies = 0, fixtures = 0;

    static Holdings Now(engine::Engine& e) {
        Holdings h;
        h.resident = ResidentBytes();
        h.objects = e.ObjectCount();
        b2World& w = e.Physics().World();
        h.bodies = w.GetBodyCount();
        h.contacts = w.GetContactCount();
        h.proxies = w.GetProxyCount();
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++h.fixtures;
        return h;
    }
};

// Memory over a 500-hole game: resident memory at hole 50 and at hole 500 and the growth between
// them, the peak, and the engine's objects and physics pieces at both points. It runs first, so
// that the peak is this game's.
void BM_AutoplayMemory500(benchmark::State& state) {
    for (auto _ : state) {
        AutoplayRun run(false, 500);
        run.Frame();  // the scene is built in the first frame
        const double atStart = ResidentBytes();
        Holdings at50;
        bool sampled = false;
        while (run.Frame()) {
            if (!sampled && run.Stats().holesSunk >= 50) {
                at50 = Holdings::Now(run.Engine());
                sampled = true;
            }
        }
        Holdings at500 = Holdings::Now(run.Engine());
        state.counters["rss_start_MiB"] = MiB(atStart);
        state.counters["rss_hole50_MiB"] = MiB(at50.resident);
        state.counters["rss_hole500_MiB"] = MiB(at500.resident);
        state.counters["rss_growth_KiB"] = (at500.resident - at50.resident) / 1024.0;
        state.counters["peak_rss_MiB"] = MiB(PeakResidentBytes());
        state.counters["objects_growth"] = static_cast<double>(at500.objects) - static_cast<double>(at50.objects);
        state.counters["bodies_growth"] = at500.bodies - at50.bodies;
        state.counters["fixtures_growth"] = at500.fixtures - at50.fixtures;
        state.counters["proxies_growth"] = at500.proxies - at50.proxies;
        state.counters["contacts_hole500"] = at500.contacts;
        state.counters["holes"] = run.Stats().holesSunk;
        state.counters["games"] = run.Stats().games;
    }
}
BENCHMARK(BM_AutoplayMemory500)->Iterations(1)->Unit(benchmark::kMillisecond);

// Shots of one stretch of holes: how long the ball took to come to rest, how many strokes a
// hole took, and how often a moving ball did not move at all in a frame.
struct Stretch {
    int shots = 0, slowSettles = 0, holes = 0, strokes = 0;
    double settleSum = 0, settleMax = 0;
    int movingFrames = 0, frozenFrames = 0;

    void Settled(double seconds) {
        ++shots;
        settleSum += seconds;
        settleMax = std::max(settleMax, seconds);
        if (seconds > kSlowSettle) ++slowSettles;
    }
    double MeanSettle() const { return shots ? settleSum / shots : 0; }
    static constexpr double kSlowSettle = 10;  // seconds: longer than any normal roll
};

// Precision far from the origin: the course only goes right, so after 500 holes the ball
// plays at large x. Reported: where it is, the spacing of floats there (in world units, in
// pixels of the view and against the rest test's threshold), and for the first and the last 50
// holes how long shots took to settle, the strokes per hole, and the frames in which a ball
// moving at more than 5 mm/s did not change position at all.
void BM_AutoplayFarFromOrigin500(benchmark::State& state) {
    for (auto _ : state) {
        AutoplayRun run(false, 500);
        Stretch first, last;
        bool flying = false, sawMoving = false;
        double shotAt = 0;
        int scoreAtShot = 0, strokesBefore = 0, holesBefore = 0;
        engine::Vec3 before{};
        while (true) {
            game::PlayerController* ball = Ball();
            int hitsBefore = StrokesLeft();
            before = ball ? ball->transform().Position() : engine::Vec3{};
            holesBefore = run.Stats().holesSunk;
            strokesBefore = run.Stats().strokes;
            if (!run.Frame()) break;
            ball = Ball();
            if (!ball || !ball->myRB) continue;  // the ball's controller starts with the first game
            Stretch* stretch = holesBefore < 50 ? &first : holesBefore >= 450 ? &last : nullptr;
            if (stretch && run.Stats().holesSunk > holesBefore) ++stretch->holes;
            if (stretch) stretch->strokes += run.Stats().strokes - strokesBefore;
            const engine::Vec3 now = ball->transform().Position();
            const engine::Vec2 v = ball->myRB->Velocity();
            if (stretch && v.Length() > 0.005f) {
                ++stretch->movingFrames;
                if (now == before) ++stretch->frozenFrames;
            }
            if (StrokesLeft() == hitsBefore - 1) {  // a shot was taken in this frame
                flying = true;
                sawMoving = false;
                shotAt = engine::Time::time;
                scoreAtShot = Score();
            } else if (flying) {
                // At rest again: the rest test passes once more, or the hole was won.
                if (!ball->canDrag) sawMoving = true;
                if (Score() > scoreAtShot || (sawMoving && ball->canDrag)) {
                    flying = false;
                    if (stretch) stretch->Settled(engine::Time::time - shotAt);
                }
            }
        }
        game::PlayerController* ball = Ball();
        const engine::Vec3 p = ball ? ball->transform().Position() : engine::Vec3{};
        const float x = std::fabs(p.x), distance = std::sqrt(p.x * p.x + p.y * p.y);
        const float ulpX = std::nextafter(x, 2 * x + 1) - x;
        const float ulpDistance = std::nextafter(distance, 2 * distance + 1) - distance;
        constexpr float kRestThreshold = 0.0008f;  // the rest test compares distances from the origin
        game::GameManager* gm = game::GameManager::Instance();
        const float pixelsPerUnit = gm ? static_cast<float>(run.Engine().ScreenWidth()) / gm->course.width : 0;
        state.counters["ball_x"] = p.x;
        state.counters["ball_y"] = p.y;
        state.counters["ulp_x"] = ulpX;
        state.counters["ulp_x_pixels"] = ulpX * pixelsPerUnit;
        state.counters["rest_threshold_in_ulps"] = kRestThreshold / ulpDistance;
        state.counters["settle_s_first50"] = first.MeanSettle();
        state.counters["settle_s_last50"] = last.MeanSettle();
        state.counters["settle_max_s_first50"] = first.settleMax;
        state.counters["settle_max_s_last50"] = last.settleMax;
        state.counters["slow_settles_last50"] = last.slowSettles;
        state.counters["strokes_per_hole_first50"] = first.holes ? static_cast<double>(first.strokes) / first.holes : 0;
        state.counters["strokes_per_hole_last50"] = last.holes ? static_cast<double>(last.strokes) / last.holes : 0;
        state.counters["frozen_frames_first50"] = first.frozenFrames;
        state.counters["frozen_frames_last50"] = last.frozenFrames;
        state.counters["moving_frames_last50"] = last.movingFrames;
        state.counters["holes"] = run.Stats().holesSunk;
        state.counters["strokes"] = run.Stats().strokes;
        state.counters["frames"] = static_cast<double>(run.FramesRun());
    }
}
BENCHMARK(BM_AutoplayFarFromOrigin500)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames per wall second: a fixed number of frames per iteration, the game in steady play
// (the first holes' start-up left out), drawn or not.
void BM_AutoplayFrames(benchmark::State& state) {
    const bool render = state.range(0) != 0;
    const int framesPerIteration = render ? 300 : 20000;
    AutoplayRun run(render, 0);
    for (int i = 0; i < 300; ++i) run.Frame();  // the scene loaded, the game started, a few shots
    int holesBefore = run.Stats().holesSunk;
    uint64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < framesPerIteration; ++i) run.Frame();
        frames += static_cast<uint64_t>(framesPerIteration);
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["holes_sunk"] = static_cast<double>(run.Stats().holesSunk - holesBefore);
    // Where a frame's time goes, the same play on (the player's own shot search, before the
    // frame, is not in it): nanoseconds per frame for each phase.
    engine::Engine& e = run.Engine();
    e.SetProfiling(true);
    for (int i = 0; i < framesPerIteration; ++i) run.Frame();
    const auto& profile = e.Profile();
    for (int p = 0; p < engine::Runtime::FrameProfile::kPhases; ++p)
        state.counters[std::string("ns_") + engine::Runtime::FrameProfile::kNames[p]] =
            profile.nanoseconds[p] / static_cast<double>(std::max<uint64_t>(profile.frames, 1));
    e.SetProfiling(false);
    state.SetLabel(render ? "software renderer, 540x960 offscreen" : "no rendering");
}
BENCHMARK(BM_AutoplayFrames)->ArgName("render")->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
