#pragma once
// Games recorded once a test program by the game itself (the built-in player, headless), and
// the submissions that carry them.
#include <string>
#include <vector>

#include "replay/replay_file.h"

namespace server_testing {

// The replay file's bytes of the game `fairway --headless --autoplay ARGS --record` plays, on a
// fresh save or on one where `levelChosenBefore` was chosen last (every level open).
const std::vector<std::uint8_t>& RecordedGame(const std::string& args, int levelChosenBefore = 0);
// Today's course (UTC), played by the built-in player.
const std::vector<std::uint8_t>& TodaysDaily();

replay::Replay Decoded(const std::vector<std::uint8_t>& file);
std::vector<std::uint8_t> Encoded(const replay::Replay& replay);

struct Player {
    std::string id, secret, name;
};
Player NewPlayer(const std::string& name);

// The body of POST /v1/scores.
std::string SubmissionBody(const Player& player, const std::vector<std::uint8_t>& file);

}  // namespace server_testing
