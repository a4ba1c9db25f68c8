#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/http_call.h"

namespace engine {
class PreferenceStore;
}

namespace services {

// The player as the world leaderboard knows them: a random id and secret made on the first
// online use and kept in the save, and the name the player chose.
struct OnlinePlayer {
    std::string id, secret, name;
};
// The save's player, made now when the save has none; a `name` given is kept and turns the
// ONLINE setting on (the leaderboard is off until the player has one).
OnlinePlayer EnsureOnlinePlayer(engine::PreferenceStore& store, const std::string& name);
// The ONLINE setting: on once the player chose a name, until they turn it off; finished games
// go to the leaderboard only while it is on.
bool OnlineOn(const engine::PreferenceStore& store);
void TurnOnlineOff(engine::PreferenceStore& store);
// The name the player chose last ("" before one), kept while ONLINE is off.
std::string StoredOnlineName(const engine::PreferenceStore& store);
// 3 to 16 letters, digits or spaces once trimmed, as the leaderboard takes them; "" otherwise.
std::string OnlineName(const std::string& raw);

// Finished games waiting to reach the leaderboard server: kept in the save until the server has
// answered, so a game played offline is sent when the network is back, even after a restart.
// Sending runs beside the frames (HttpCall); Pump, once a frame, never waits for it.
class ScoreOutbox {
public:
    ScoreOutbox(engine::PreferenceStore& store, std::string serverUrl);
    ~ScoreOutbox();  // waits for a send in progress (bounded by its timeout; not in a browser) and takes in its answer
    ScoreOutbox(const ScoreOutbox&) = delete;
    ScoreOutbox& operator=(const ScoreOutbox&) = delete;

    // A finished game's replay file, for the save's player.
    void Enqueue(const std::vector<std::uint8_t>& replayFile);
    // Takes in what the last send came to and starts the next one when it is time.
    void Pump();
    std::size_t Pending() const;
    // The last answer: 201 accepted, 0 no server reached, else the server's status.
    int LastStatus() const;

private:
    void TakeIn(int status);
    std::vector<std::string> Queue() const;
    void StoreQueue(const std::vector<std::string>& queue);

    engine::PreferenceStore& store_;
    std::string url_;
    std::unique_ptr<HttpCall> call_;  // the send under way
    int lastStatus_ = -1;
    std::chrono::steady_clock::time_point nextTry_{};
    std::chrono::milliseconds backoff_{500};
};

}  // namespace services
