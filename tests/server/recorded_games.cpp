/*
 * Gets real replays by running the game binary headless, and wraps them as score submissions.
 * RecordedGame keeps each result for the life of the process, keyed by arguments and chosen level,
 * so a game is played once however many tests ask for it. NewPlayer and SubmissionBody then supply
 * the identity and the JSON around those bytes.
 */
#include "recorded_games.h"

#include <sodium.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "players.h"
#include "support/temp_dir.h"

namespace server_testing {

namespace {

// The save made by a first short run, with the level written in as chosen.
bool ChooseLevel(const std::string& save, int level) {
    // The short run has to finish first: it creates preferences.db with the prefs table that the
    // INSERT below relies on.
    const std::string cmd = std::string(FAIRWAY_BINARY) + " --headless --frames 2 --data-dir " + save + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open((save + "/preferences.db").c_str(), &db) == SQLITE_OK;
    const std::string sql = "INSERT OR REPLACE INTO prefs VALUES ('SelectedLevel', " + std::to_string(level) + "), ('UnlockedLevel', 9)";
    ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace

const std::vector<std::uint8_t>& RecordedGame(const std::string& args, int levelChosenBefore) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::vector<std::uint8_t>> made;
    // Held while the game is played, so a second caller wanting the same recording waits for it
    // instead of playing it again. The returned references stay valid, as a map does not move its
    // entries when others are added.
    std::lock_guard lock(mutex);
    auto it = made.find({args, levelChosenBefore});
    if (it != made.end()) return it->second;
    testing_support::TempDir dir;
    const std::string file = dir.File("game.fairway");
    const std::string cmd = std::string(FAIRWAY_BINARY) + " --headless --autoplay --data-dir " + dir.File("save") +
                            " --record " + file + " " + args + " >/dev/null 2>&1";
    std::vector<std::uint8_t> bytes;
    // Level 0 means none was chosen and leaves the save fresh. If a step fails, the bytes stay
    // empty, and that empty result is kept as well.
    if ((levelChosenBefore == 0 || ChooseLevel(dir.File("save"), levelChosenBefore)) && std::system(cmd.c_str()) == 0) {
        replay::DecodeResult read = replay::ReadReplayFile(file);
        if (read.replay) bytes = replay::Encode(*read.replay);
    }
    return made.emplace(std::pair{args, levelChosenBefore}, std::move(bytes)).first->second;
}

const std::vector<std::uint8_t>& TodaysDaily() { return RecordedGame("--daily"); }

// Bytes that do not decode give a default Replay, not an error.
replay::Replay Decoded(const std::vector<std::uint8_t>& file) {
    replay::DecodeResult r = replay::Decode(file);
    return r.replay ? *r.replay : replay::Replay{};
}

std::vector<std::uint8_t> Encoded(const replay::Replay& replay) { return replay::Encode(replay); }

Player NewPlayer(const std::string& name) {
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0) std::abort();
    return {server::RandomHex(16), server::RandomHex(32), name};
}

std::string SubmissionBody(const Player& player, const std::vector<std::uint8_t>& file) {
    // The length macro counts the terminating zero: 3 bytes need 4 characters plus 1, and pop_back
    // leaves the 4.
    std::string b64(sodium_base64_ENCODED_LEN(file.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), file.data(), file.size(), sodium_base64_VARIANT_ORIGINAL);
    b64.pop_back();  // its terminating zero
    return nlohmann::json{{"player", player.id}, {"secret", player.secret}, {"name", player.name}, {"replay", b64}}.dump();
}

}  // namespace server_testing
