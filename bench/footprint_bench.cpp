// What the game costs a phone before and around play: the time from nothing to the first frame,
// and the memory a long drawn game holds at its peak.
//
// Start-up is measured cold, each time in a fresh process: forked from this program before
// anything is loaded, so fonts, fontconfig and SDL start from nothing as they do for a player,
// and timed from the start of the platform to the end of the first drawn frame (headless, the
// software renderer on a 540x960 surface). Beside it the same for an empty scene, the floor any
// scene stands on. Then the whole `fairway --headless --frames 1` process, from launch to exit,
// beside `fairway --version`, which only loads the program and its libraries.
//
// Memory: the peak resident size (the kernel's high-water mark) of
// `fairway --headless --autoplay --holes 200 --seed 1` drawn every frame (a screenshot asked for
// makes a headless run draw), beside the same run undrawn and a one-frame start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/platform/platform.h"
#include "scenes/main_scene.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path DataDir() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "fairway-footprint-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

std::string GameBinary() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fairway").string();
}

// The phases of a cold start, in seconds: the platform (SDL, the offscreen renderer, the store),
// the scene loaded (its objects built), its first frame (start-ups, fonts, the first drawing).
struct ColdStart {
    bool ok = false;
    double platform = 0, load = 0, frame = 0;
    double Total() const { return platform + load + frame; }
};

// In a forked child: the platform started, a scene loaded and its first frame drawn.
ColdStart ColdFirstFrame(bool mainScene) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
        ColdStart phases;
        {
            Clock::time_point t = Clock::now();
            engine::Random::Seed(1);
            engine::Platform platform;
            engine::Platform::Config config;
            config.headless = true;
            config.dataDir = DataDir().string();
            std::string error;
            if (platform.Init(config, error)) {
                phases.platform = since(t);
                t = Clock::now();
                if (mainScene) {
                    scenes::RegisterScenes();
                    platform.GetEngine().LoadScene("Main");
                } else {
                    platform.GetEngine().RegisterScene("Empty", [] {});
                    platform.GetEngine().LoadScene("Empty");
                }
                phases.load = since(t);
                t = Clock::now();
                platform.RunFrame();
                phases.frame = since(t);
                phases.ok = true;
            }
        }
        [[maybe_unused]] ssize_t written = write(fds[1], &phases, sizeof phases);
        _exit(0);
    }
    close(fds[1]);
    ColdStart phases;
    if (pid < 0 || read(fds[0], &phases, sizeof phases) != sizeof phases) phases.ok = false;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return phases;
}

struct ChildRun {
    double seconds = -1;
    long peakKiB = 0;
};

// Runs the game with these arguments, its output thrown away; wall time and peak resident size.
ChildRun RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> all{GameBinary()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            run.peakKiB = usage.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Cold start-up, the Main scene and the empty one interleaved.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    ColdStart sum, emptySum;
    for (auto _ : state) {
        const ColdStart main = ColdFirstFrame(true), empty = ColdFirstFrame(false);
        if (!main.ok || !empty.ok) {
            state.SkipWithError("the forked start-up failed");
            return;
        }
        sum.platform += main.platform, sum.load += main.load, sum.frame += main.frame;
        emptySum.platform += empty.platform, emptySum.load += empty.load, emptySum.frame += empty.frame;
        state.SetIterationTime(main.Total());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["main_scene_ms"] = sum.Total() / n * 1e3;
    state.counters["empty_scene_ms"] = emptySum.Total() / n * 1e3;
    state.counters["platform_ms"] = sum.platform / n * 1e3;
    state.counters["scene_load_ms"] = sum.load / n * 1e3;
    state.counters["first_frame_ms"] = sum.frame / n * 1e3;
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The whole process, launch to exit, beside the program merely loaded.
void BM_ProcessToFirstFrame(benchmark::State& state) {
    const std::string dataDir = DataDir().string();
    double gameSeconds = 0, loadSeconds = 0;
    for (auto _ : state) {
        const ChildRun game = RunGame({"--headless", "--frames", "1", "--data-dir", dataDir});
        const ChildRun load = RunGame({"--version"});
        if (game.seconds < 0 || load.seconds < 0) {
            state.SkipWithError("the game did not run");
            return;
        }
        gameSeconds += game.seconds;
        loadSeconds += load.seconds;
        state.SetIterationTime(game.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames_1_ms"] = gameSeconds / n * 1e3;
    state.counters["version_ms"] = loadSeconds / n * 1e3;
}
BENCHMARK(BM_ProcessToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Peak resident memory of 200 holes of autoplay, drawn and not, drawn with the share folder given
// (the picture and the clip saved at the end), and of a one-frame start.
void BM_PeakMemory200Holes(benchmark::State& state) {
    const std::filesystem::path dir = DataDir() / "autoplay";
    const std::string shot = (DataDir() / "last-frame.png").string();
    for (auto _ : state) {
        auto fresh = [&] {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            return dir.string();
        };
        const ChildRun drawn = RunGame({"--headless", "--autoplay", "--holes", "200", "--seed", "1", "--data-dir",
                                        fresh(), "--screenshot", shot});
        const ChildRun undrawn =
            RunGame({"--headless", "--autoplay", "--holes", "200", "--seed", "1", "--data-dir", fresh()});
        const ChildRun start = RunGame({"--headless", "--frames", "1", "--data-dir", fresh()});
        // Drawn (the clip is recorded) and the last picture and clip saved at the end.
        const std::filesystem::path shareDir = DataDir() / "shared";
        std::filesystem::remove_all(shareDir);
        std::filesystem::create_directories(shareDir);
        const ChildRun shared = RunGame({"--headless", "--autoplay", "--holes", "200", "--seed", "1", "--data-dir",
                                         fresh(), "--share-dir", shareDir.string()});
        if (drawn.seconds < 0 || undrawn.seconds < 0 || start.seconds < 0 || shared.seconds < 0) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(drawn.seconds);
        state.counters["drawn_peak_MiB"] = static_cast<double>(drawn.peakKiB) / 1024;
        state.counters["undrawn_peak_MiB"] = static_cast<double>(undrawn.peakKiB) / 1024;
        state.counters["first_frame_peak_MiB"] = static_cast<double>(start.peakKiB) / 1024;
        state.counters["shared_peak_MiB"] = static_cast<double>(shared.peakKiB) / 1024;
        state.counters["drawn_s"] = drawn.seconds;
    }
}
BENCHMARK(BM_PeakMemory200Holes)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
