#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/http_call.h"

namespace services {

// The world leaderboard's address ("http://host:port", in a browser the page's own origin);
// "" when the game has none. Set once at start.
std::string& LeaderboardServer();

// One row of a board, as the server lists it.
struct BoardRow {
    long long rank = 0;
    std::string player, name;
    int holes = 0, strokes = 0;
    std::string replay;  // the id of the game's replay on the server
};
// The rows of a board's answer ({"rows":[{...}, ...], ...}); nothing when it is not one.
std::optional<std::vector<BoardRow>> ParseBoardRows(const std::string& json);

// A board read from the server beside the frames: its top ten and the rows around the player.
// Poll, once a frame, takes in what has come and never waits.
class BoardRead {
public:
    enum class State { Loading, Ready, Unreachable };
    // `board` is the board's path under /v1 ("daily/2027-01-05", "endless"); `player` the
    // save's player id, "" for none (then no rows around).
    BoardRead(const std::string& serverUrl, const std::string& board, const std::string& player);

    State Poll();
    const std::vector<BoardRow>& Top() const { return top_; }
    const std::vector<BoardRow>& Around() const { return around_; }

private:
    std::unique_ptr<HttpCall> topCall_, aroundCall_;
    std::vector<BoardRow> top_, around_;
    bool topIn_ = false, aroundIn_ = false, failed_ = false;
};

// A listed game's replay file fetched from the server beside the frames.
class ReplayDownload {
public:
    ReplayDownload(const std::string& serverUrl, const std::string& replayId);
    bool Done() const { return call_.Done(); }
    // The file once Done(); nothing when the server did not give it.
    std::optional<std::vector<std::uint8_t>> File() const;

private:
    HttpCall call_;
};

}  // namespace services
