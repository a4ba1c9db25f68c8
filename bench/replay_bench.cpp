// Replays: verifying a 200-hole replay headless (frames a second, on one core), measured in
// the same run beside the built-in player's own game of 200 holes that made it; the file's
// size; and a frame of play with the recorder on beside one without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "autoplay_game.h"
#include "replay/recorder.h"
#include "replay/replay_pilot.h"

namespace {

constexpr int kHoles = 200;

struct Played {
    double seconds = 0;
    std::uint64_t frames = 0;
    replay::Replay replay;
};

// The built-in player's game of 200 holes, unrendered, with or without the recorder.
Played PlayAutoplay(bool record) {
    bench::AutoplayGame run("replay-bench-play", false, kHoles);
    std::optional<replay::Recorder> recorder;
    if (record) recorder.emplace(replay::RecordSettings{{}, bench::AutoplayGame::kSeed, 0, true, false});
    const auto start = std::chrono::steady_clock::now();
    while (run.Frame())
        if (recorder) recorder->AfterFrame(run.FramesRun());
    Played p;
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    p.frames = run.FramesRun();
    if (recorder) p.replay = recorder->Finish(replay::EndKind::Holes, kHoles, run.FramesRun());
    return p;
}

// The same headless game played back from the replay (its own player never moves).
struct ReplayRun : bench::AutoplayGame {
    ReplayRun() : AutoplayGame("replay-bench-verify", false, 0) {}
    bool Frame(replay::ReplayPilot& pilot) {
        pilot.BeforeFrame(Engine(), FramesRun());
        if (pilot.Finished()) return false;
        GamePlatform().RunFrame();
        return true;
    }
};

const Played& Recorded() {
    static const Played played = PlayAutoplay(true);
    return played;
}

void BM_VerifyReplay200Holes(benchmark::State& state) {
    const Played& recorded = Recorded();
    for (auto _ : state) {
        ReplayRun run;
        replay::ReplayPilot pilot(recorded.replay);
        const auto start = std::chrono::steady_clock::now();
        while (run.Frame(pilot)) {
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const replay::Result result = pilot.Outcome(run.FramesRun());
        if (!replay::SameResult(recorded.replay, result)) state.SkipWithError("the replay did not end as the game did");
        state.counters["frames"] = static_cast<double>(result.frames);
        state.counters["verify_frames_per_second"] = static_cast<double>(result.frames) / seconds;
        state.counters["autoplay_frames_per_second"] = static_cast<double>(recorded.frames) / recorded.seconds;
        state.counters["file_bytes"] = static_cast<double>(replay::Encode(recorded.replay).size());
    }
}
BENCHMARK(BM_VerifyReplay200Holes)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The built-in player's 200 holes with and without the recorder, one after the other.
void BM_RecordingCost(benchmark::State& state) {
    for (auto _ : state) {
        const Played plain = PlayAutoplay(false);
        const Played recorded = PlayAutoplay(true);
        state.counters["plain_us_per_frame"] = 1e6 * plain.seconds / static_cast<double>(plain.frames);
        state.counters["recorded_us_per_frame"] = 1e6 * recorded.seconds / static_cast<double>(recorded.frames);
    }
}
BENCHMARK(BM_RecordingCost)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
