#include "replay_run.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <vector>

#include "daily/daily_course.h"
#include "engine/math/random.h"
#include "engine/platform/platform.h"
#include "replay/replay_pilot.h"
#include "scenes/main_scene.h"
#include "services/advertisement.h"

namespace server {

PlayedReplay PlayReplayHeadless(const replay::Replay& played) {
    if (played.mode.kind == replay::ModeKind::Daily)
        if (std::optional<daily::Date> day = daily::DateOfNumber(played.mode.number)) daily::ChosenCourse() = daily::CourseFor(*day);
    engine::Random::Seed(played.seed);
    services::Advertisement::SetMode(static_cast<services::AdsMode>(played.videoAnswer));

    engine::Platform platform;
    engine::Platform::Config config;
    config.headless = true;
    config.renderHeadless = false;
    config.steadyClock = true;  // dataDir left empty: a save in memory
    std::string error;
    if (!platform.Init(config, error)) {
        std::fprintf(stderr, "fairway-server: %s\n", error.c_str());
        std::exit(1);
    }
    scenes::RegisterScenes();
    platform.GetEngine().LoadScene("Main");
    replay::ReplayPilot pilot(played);
    platform.Run([&] {
        pilot.BeforeFrame(platform.GetEngine(), platform.FramesRun());
        if (pilot.Finished()) return false;
        return platform.RunFrame();
    });
    return {pilot.Outcome(platform.FramesRun()), pilot.Overran()};
}

int RunVerifyChild() {
    // No window and no sound: the game's drivers that draw and play nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    replay::DecodeResult decoded = replay::Decode(bytes);
    if (!decoded.replay) {
        std::fprintf(stderr, "fairway-server: %s\n", decoded.error.c_str());
        return 2;
    }
    const PlayedReplay played = PlayReplayHeadless(*decoded.replay);
    std::printf("%u %u %llu %llu %d\n", played.result.holes, played.result.strokes,
                static_cast<unsigned long long>(played.result.frames),
                static_cast<unsigned long long>(played.result.fingerprint), played.overran ? 1 : 0);
    return 0;
}

}  // namespace server
