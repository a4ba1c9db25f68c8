#pragma once
// The headless game played by the built-in player at default skill over a data directory of its
// own, as `fairway --headless --autoplay` plays it: the autoplay benchmarks run their games on it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "autoplay/autopilot.h"
#include "engine/math/random.h"
#include "engine/platform/platform.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "scenes/main_scene.h"
#include "services/advertisement.h"

namespace bench {

class AutoplayGame {
public:
    static constexpr uint64_t kSeed = 1;

    // `render`: drawn by the software renderer on an offscreen 540x960 surface, or game logic,
    // physics and the player's shot search alone. `holes`: when the player stops, 0 for never.
    AutoplayGame(const char* name, bool render, int holes) {
        static int games = 0;
        dataDir_ = std::filesystem::temp_directory_path() /
                   (std::string("fairway-") + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++games));
        std::filesystem::remove_all(dataDir_);
        game::GameManager::isRestart = false;
        services::Advertisement::SetMode(services::AdsMode::Ready);
        engine::Random::Seed(kSeed);
        engine::Platform::Config config;
        config.headless = true;
        config.renderHeadless = render;
        config.dataDir = dataDir_.string();
        std::string error;
        if (!platform_.Init(config, error)) {
            std::fprintf(stderr, "%s: %s\n", name, error.c_str());
            std::abort();
        }
        scenes::RegisterScenes();
        platform_.GetEngine().LoadScene("Main");
        autoplay::AutopilotConfig pilot;
        pilot.seed = kSeed;
        pilot.holes = holes;
        pilot_ = std::make_unique<autoplay::Autopilot>(pilot);
    }
    ~AutoplayGame() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    AutoplayGame(const AutoplayGame&) = delete;
    AutoplayGame& operator=(const AutoplayGame&) = delete;

    // One frame with the player's input before it; false once the player is done.
    bool Frame() {
        pilot_->BeforeFrame(platform_.GetEngine());
        if (pilot_->Finished()) return false;
        platform_.RunFrame();
        return true;
    }
    const autoplay::AutopilotStats& Stats() const { return pilot_->Stats(); }
    engine::Engine& Engine() { return platform_.GetEngine(); }
    uint64_t FramesRun() const { return platform_.FramesRun(); }

protected:
    autoplay::Autopilot& Pilot() { return *pilot_; }
    engine::Platform& GamePlatform() { return platform_; }

private:
    std::filesystem::path dataDir_;
    engine::Platform platform_;
    std::unique_ptr<autoplay::Autopilot> pilot_;
};

}  // namespace bench
