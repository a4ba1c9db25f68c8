// The game's entry point: reads the command line, opens the window (or the offscreen
// surface), loads the Main scene and hands frames to the platform until the game closes.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "scenes/main_scene.h"

namespace {

std::string DefaultDataDir() {
    char* path = SDL_GetPrefPath("EndlessFairway", "EndlessFairway");
    if (!path) return ".";
    std::string dir = path;
    SDL_free(path);
    return dir;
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

    uint64_t seed = options.seed ? *options.seed
                                 : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    engine::Platform platform;
    engine::Platform::Config config;
    config.headless = options.headless;
    config.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::string error;
    if (!platform.Init(config, error)) {
        std::fprintf(stderr, "fairway: %s\n", error.c_str());
        return 1;
    }

    scenes::RegisterScenes();
    platform.GetEngine().LoadScene("Main");
    while (platform.RunFrame()) {
        if (options.frames > 0 && platform.FramesRun() >= static_cast<uint64_t>(options.frames)) break;
    }

    if (!options.screenshot.empty() && !platform.SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "fairway: cannot write the screenshot to %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}
