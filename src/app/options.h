#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/advertisement.h"

namespace app {

using services::AdsMode;

// What the command line asks of the game.
struct Options {
    bool help = false;
    bool version = false;
    std::optional<uint64_t> seed;
    std::string dataDir;  // empty: the per-user directory
    bool headless = false;
    std::optional<bool> fullscreen;  // --fullscreen or --window; unset: as the game was left
    int frames = -1;      // -1: run until the window is closed
    std::string screenshot;
    std::string playLog;   // where each sunk hole's moments go, a line each with its frame
    std::string shareDir;  // where shared pictures go; headless, the run's picture and clip too
    std::string language;  // empty: the system's
    AdsMode ads = AdsMode::Ready;
    // The built-in player.
    bool autoplay = false;
    int holes = 0;        // 0: play on; else stop after this many holes sunk (or at game over)
    float skill = 1;      // 0 random shots .. 1 the best shot found
    bool takeContinue = false;  // the autoplay takes the continue offer
    int level = 0;        // 0: no level chosen; else the level the autoplay chooses and plays to its goal
    // Replays.
    std::string record;   // write the replay of the run's first game here when it ends
    std::string replay;   // play this replay back instead of a game of one's own
    // The day's course: of today (UTC), or of the day given as YYYY-MM-DD.
    bool daily = false;
    std::string dailyDate;  // empty: today
    // The world leaderboard: the run's first game is sent to this server when it ends (kept in
    // the save until the server answers), once the player has a name.
    std::string server;
    std::string playerName;  // the name on the leaderboard, kept in the save
};

struct ParseResult {
    Options options;
    std::string error;  // one line; empty when the command line is fine
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
