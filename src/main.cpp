// The game's entry point: reads the command line, opens the window (or the offscreen
// surface), loads the Main scene and hands frames to the platform until the game closes.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/output_file.h"
#include "autoplay/autopilot.h"
#include "engine/platform/platform.h"
#include "engine/math/random.h"
#include "engine/time/time.h"
#include "scenes/app_icon.h"
#include "scenes/main_scene.h"
#include "services/advertisement.h"
#include "services/user_folders.h"
#include "sharing/screenshot_sharer.h"
#include "sharing/share_files.h"

namespace {

autoplay::AutopilotConfig AutopilotConfigFor(const app::Options& options, uint64_t seed) {
    autoplay::AutopilotConfig c;
    c.seed = seed;
    c.skill = options.skill;
    c.holes = options.holes;
    c.stopAtGameOver = options.holes > 0;
    c.tapContinue = options.takeContinue;
    c.level = options.level;
    return c;
}

const char* EndName(autoplay::AutopilotStats::End end) {
    using End = autoplay::AutopilotStats::End;
    switch (end) {
        case End::Holes: return "holes";
        case End::GameOver: return "game-over";
        case End::Stalled: return "stalled";
        case End::Goal: return "goal";
        case End::Locked: return "locked";
        case End::Running: break;
    }
    return "stopped";  // by --frames or by closing the window
}

void PrintSummary(const autoplay::AutopilotStats& stats, uint64_t frames, double wallSeconds) {
    const char* end = EndName(stats.end);
    double fps = wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0;
    std::printf("autoplay: holes %d strokes %d frames %llu game_seconds %.1f wall_seconds %.2f frames_per_second %.0f end %s\n",
                stats.holesSunk, stats.strokes, static_cast<unsigned long long>(frames), engine::Time::time, wallSeconds,
                fps, end);
}

// A headless run with --share-dir: the game's picture and clip as the share screen saves them.
// false when either could not be saved (said on stderr).
bool ExportShared() {
    auto* sharer = sharing::ScreenshotSharer::Instance();
    if (!sharer) return false;
    sharer->CaptureNow();  // a run stopped in the middle of a game shares what it had
    std::string folder = sharer->ShareFolder(), stem = sharing::FileStem();
    bool ok = true;
    for (const sharing::SaveResult& r : {sharing::SavePicture(sharer->CapturedScreenshot(), folder, stem),
                                         sharing::SaveClip(sharer->RecordedClip(), folder, stem)}) {
        if (r.saved) std::printf("shared: %s\n", r.path.c_str());
        else std::fprintf(stderr, "fairway: %s (%s)\n", r.message.c_str(), folder.c_str());
        ok = ok && r.saved;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fairway: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Endless Fairway %s\n", FAIRWAY_VERSION);
        return 0;
    }

    std::string error;
    if (!options.screenshot.empty() && !app::CanWriteFileAt(options.screenshot, error)) {
        std::fprintf(stderr, "fairway: cannot write the screenshot: %s\n", error.c_str());
        return 2;
    }

    if (!options.shareDir.empty() && !app::CanWriteFileAt(options.shareDir + "/picture.png", error)) {
        std::fprintf(stderr, "fairway: cannot save shared files: %s\n", error.c_str());
        return 2;
    }
    const bool exportShared = options.headless && !options.shareDir.empty();

    uint64_t seed = options.seed ? *options.seed
                                 : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);
    services::Advertisement::SetMode(options.ads);

    engine::Platform platform;
    engine::Platform::Config config;
    config.headless = options.headless;
    // Headless autoplay draws nothing unless a picture is asked for: it runs far faster so.
    if (options.autoplay && options.screenshot.empty() && !exportShared) config.renderHeadless = false;
    config.dataDir = options.dataDir.empty() ? services::DataFolder() : options.dataDir;
    config.fullscreen = options.fullscreen;
    if (!options.headless) {
        config.iconSize = 64;
        config.icon = scenes::DrawAppIcon(config.iconSize);
    }
    if (!platform.Init(config, error)) {
        std::fprintf(stderr, "fairway: %s\n", error.c_str());
        return 1;
    }

    scenes::RegisterScenes();
    platform.GetEngine().LoadScene("Main");
    if (auto* sharer = sharing::ScreenshotSharer::Instance()) sharer->saveFolder = options.shareDir;
    std::optional<autoplay::Autopilot> pilot;
    if (options.autoplay) pilot.emplace(AutopilotConfigFor(options, seed));
    auto wallStart = std::chrono::steady_clock::now();
    platform.Run([&] {
        if (pilot) {
            pilot->BeforeFrame(platform.GetEngine());
            if (pilot->Finished()) return false;
        }
        if (!platform.RunFrame()) return false;
        return !(options.frames > 0 && platform.FramesRun() >= static_cast<uint64_t>(options.frames));
    });

    if (pilot) {
        std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        PrintSummary(pilot->Stats(), platform.FramesRun(), wall.count());
        if (pilot->Stats().end == autoplay::AutopilotStats::End::Stalled)
            std::fprintf(stderr, "fairway: autoplay stopped: the game made no progress for two minutes of game time\n");
    }
    if (!options.screenshot.empty() && !platform.SaveScreenshot(options.screenshot, error)) {
        std::fprintf(stderr, "fairway: the screenshot was not saved: %s\n", error.c_str());
        return 1;
    }
    if (exportShared && !platform.StopSignal() && !ExportShared()) return 1;
    // Stopped by a signal: the save is closed by now; the exit code says which signal it was.
    if (int signal = platform.StopSignal()) return 128 + signal;
    if (pilot && pilot->Stats().end == autoplay::AutopilotStats::End::Locked)
        std::fprintf(stderr, "fairway: level %d is locked; sink a hole in the level before it first\n", options.level);
    const bool failed = pilot && (pilot->Stats().end == autoplay::AutopilotStats::End::Stalled ||
                                  pilot->Stats().end == autoplay::AutopilotStats::End::Locked);
    return failed ? 1 : 0;
}
