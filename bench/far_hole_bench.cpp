// Far holes play like the first: the built-in player plays a stretch of holes starting at hole
// 10, 10,000 and 100,000, reached by building the holes in between without playing them (with
// the world moved back towards the origin as a game would), and the benchmark reports the mean
// and 99th-percentile frame and the wall time per hole of each stretch, and each against hole 10.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/autopilot.h"
#include "autoplay_game.h"
#include "camera/camera_follow.h"
#include "course/ground_manager.h"
#include "course/origin_shifter.h"
#include "course/plane_gen.h"
#include "engine/math/random.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "game/game_state.h"
#include "game/player_controller.h"
#include "game/round.h"
#include "scenes/main_scene.h"
#include "services/advertisement.h"

namespace {

constexpr int kHolesPlayed = 300;  // the stretch played at each distance

struct Stretch {
    double meanFrameNs = 0, p99FrameNs = 0, wallPerHoleMs = 0;
    float ballX = 0, ballY = 0;  // where the stretch began, in the shifted world
    int shifts = 0;
};

// The headless game played by the built-in player, as `fairway --headless --autoplay` plays it.
class FarGame : public bench::AutoplayGame {
public:
    FarGame() : AutoplayGame("far-hole-bench", /*render=*/false, /*holes=*/0) {}
    engine::Engine& E() { return Engine(); }
    // Every frame runs, the player's input before it, whatever the player thinks of the game.
    void Frame() {
        Pilot().BeforeFrame(E());
        GamePlatform().RunFrame();
    }
    int Score() { return game::Round::Current()->Score(); }

    // Builds `holes` holes one after the other without playing them, as sinking each would,
    // the world moved back whenever the ball's new tee lies far out; then frames the new tee.
    void FastForward(int holes) {
        auto* grounds = E().FindObjectOfType<course::GroundManager>();
        auto* shifter = E().FindObjectOfType<course::OriginShifter>();
        auto* g1 = E().FindObjectOfType<course::PlaneGen1>();
        auto* g2 = E().FindObjectOfType<course::PlaneGen2>();
        for (int i = 0; i < holes; ++i) {
            course::PlaneGen* g = grounds->currentGround == 1 ? static_cast<course::PlaneGen*>(g1) : g2;
            g->isCheck = true;
            g->PlaceNextSegment();
            g->ChangeVertex();
            g->other->isCheck = false;
            grounds->currentGround = g->other->Number();
            g->GenerateG3();
            shifter->ShiftIfFar();
            // A step of no time files the moved pieces as the next physics step would; without
            // it Box2D's list of moved pieces grows with every hole.
            E().Physics().ApplyDeferredMoves();
            E().Physics().World().Step(0, 8, 3);
        }
        // The camera where its glide would have settled: the tee at the left of the view.
        course::PlaneGen* now = grounds->currentGround == 1 ? static_cast<course::PlaneGen*>(g1) : g2;
        auto* gm = game::GameManager::Instance();
        auto* follow = engine::Camera::Main()->gameObject()->GetComponent<camera::CameraFollow>();
        engine::Vec3 cam{now->playerStartPos.x + follow->width * 0.5f - gm->course.startPointSize * 0.5f,
                         grounds->GetCenterY(grounds->currentGround) + follow->def.distanceBottomToCamera, 0};
        // The glide moves the mount the camera hangs from, when there is one.
        (follow->mount ? *follow->mount : follow->transform()).SetPosition(cam);
        follow->start = cam;
        gm->round.SetStrokes(5);
    }

    // Plays `holes` holes from here and times every frame.
    Stretch Play(int holes) {
        Stretch s;
        auto* shifter = E().FindObjectOfType<course::OriginShifter>();
        engine::Vec3 ball = game::GameManager::Instance()->playerController->transform().Position();
        s.ballX = ball.x;
        s.ballY = ball.y;
        int shiftsBefore = shifter->Shifts();
        std::vector<double> frames;
        frames.reserve(static_cast<size_t>(holes) * 1000);
        int goal = Score() + holes;
        auto began = std::chrono::steady_clock::now();
        while (Score() < goal && frames.size() < static_cast<size_t>(holes) * 5000) {
            auto t0 = std::chrono::steady_clock::now();
            Frame();
            frames.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        }
        double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        int sunk = Score() - (goal - holes);
        s.wallPerHoleMs = wall / std::max(sunk, 1);
        double sum = 0;
        for (double f : frames) sum += f;
        s.meanFrameNs = sum / static_cast<double>(frames.size());
        std::sort(frames.begin(), frames.end());
        s.p99FrameNs = frames[frames.size() * 99 / 100];
        s.shifts = shifter->Shifts() - shiftsBefore;
        return s;
    }

};

// Each distance in a game of its own: started, played to its first rest, moved on to the hole
// before the stretch, then played.
// Without `shift` the world is never moved back, as the game once played.
Stretch PlayFrom(int hole, bool shift = true) {
    FarGame game;
    if (!shift) game.E().FindObjectOfType<course::OriginShifter>()->shiftDistance = 1e30f;
    for (int i = 0; i < 600; ++i) game.Frame();  // the start screen tapped, the first tee reached
    game.FastForward(hole - 1);
    for (int i = 0; i < 120; ++i) game.Frame();  // the ball settles on its tee
    return game.Play(kHolesPlayed);
}

void BM_FarHoles(benchmark::State& state) {
    const int holes[] = {10, 10000, 100000};
    Stretch s[4];
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) s[i] = PlayFrom(holes[i]);
        s[3] = PlayFrom(10000, false);
    }
    const char* names[] = {"h10", "h10k", "h100k", "h10k_unshifted"};
    for (int i = 0; i < 4; ++i) {
        std::string n = names[i];
        state.counters[n + "_mean_frame_ns"] = s[i].meanFrameNs;
        state.counters[n + "_p99_frame_ns"] = s[i].p99FrameNs;
        state.counters[n + "_ms_per_hole"] = s[i].wallPerHoleMs;
        state.counters[n + "_ball_x"] = s[i].ballX;
        state.counters[n + "_ball_y"] = s[i].ballY;
        if (i > 0) {
            state.counters[n + "_mean_vs_h10"] = s[i].meanFrameNs / s[0].meanFrameNs;
            state.counters[n + "_p99_vs_h10"] = s[i].p99FrameNs / s[0].p99FrameNs;
            state.counters[n + "_hole_vs_h10"] = s[i].wallPerHoleMs / s[0].wallPerHoleMs;
        }
    }
}
BENCHMARK(BM_FarHoles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
