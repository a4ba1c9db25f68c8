// The game's side of the world leaderboard: a game finished with no server to reach stays in
// the save, survives a restart, and reaches the board once the server is there.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "daily/daily_course.h"
#include "engine/store/preferences.h"
#include "recorded_games.h"
#include "free_port.h"
#include "server_process.h"
#include "services/score_outbox.h"
#include "support/temp_dir.h"

namespace {

using server_testing::FreePort;
using server_testing::ServerProcess;


// Pumps the outbox, as the frames would, until `done` or a generous bound.
bool PumpUntil(services::ScoreOutbox& outbox, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline) {
        outbox.Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ScoreOutbox, AGameFinishedOfflineIsKeptAndReachesTheBoardLater) {
    ASSERT_FALSE(server_testing::TodaysDaily().empty());
    testing_support::TempDir dir;
    const int port = FreePort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    std::string playerId;
    {
        engine::PreferenceStore save(dir.File("save"));
        playerId = services::EnsureOnlinePlayer(save, "Ann").id;
        services::ScoreOutbox outbox(save, url);
        outbox.Enqueue(server_testing::TodaysDaily());
        // Nothing listens there: the send fails, the game stays.
        ASSERT_TRUE(PumpUntil(outbox, [&] { return outbox.LastStatus() == 0; }));
        EXPECT_EQ(outbox.Pending(), 1u);
    }
    // The game starts again, and the server is there now.
    ServerProcess server({"--db", "sqlite:" + dir.File("boards.db"), "--port", std::to_string(port)});
    ASSERT_TRUE(server.Started());
    engine::PreferenceStore save(dir.File("save"));
    EXPECT_EQ(services::EnsureOnlinePlayer(save, "").id, playerId);  // the same player
    services::ScoreOutbox outbox(save, url);
    ASSERT_EQ(outbox.Pending(), 1u);
    ASSERT_TRUE(PumpUntil(outbox, [&] { return outbox.Pending() == 0; }));
    EXPECT_EQ(outbox.LastStatus(), 201);

    const replay::Replay r = server_testing::Decoded(server_testing::TodaysDaily());
    char day[16];
    std::snprintf(day, sizeof day, "%04u-%02u-%02u", r.mode.number / 10000, r.mode.number / 100 % 100, r.mode.number % 100);
    auto top = server.Client().Get(std::string("/v1/daily/") + day + "/top");
    ASSERT_TRUE(top);
    const nlohmann::json board = nlohmann::json::parse(top->body);
    ASSERT_EQ(board["rows"].size(), 1u);
    EXPECT_EQ(board["rows"][0]["player"], playerId);
    EXPECT_EQ(board["rows"][0]["name"], "Ann");
}

// The game itself: a day's game played with the server down stays in the save through a run
// that cannot reach it either, and the next run, with the server up, puts it on the board.
TEST(ScoreOutbox, TheGameSubmitsOfflineReconnectsAndTheQueuedScoreAppears) {
    testing_support::TempDir dir;
    const int port = FreePort();
    const std::string game = std::string(FAIRWAY_BINARY) + " --headless --data-dir " + dir.File("save") +
                             " --server http://127.0.0.1:" + std::to_string(port);
    ASSERT_EQ(std::system((game + " --autoplay --daily --player-name ' Ann ' >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system((game + " --frames 30 >/dev/null 2>&1").c_str()), 0);  // still offline
    {
        engine::PreferenceStore save(dir.File("save"));
        services::ScoreOutbox outbox(save, "");
        ASSERT_EQ(outbox.Pending(), 1u);
    }
    ServerProcess server({"--db", "sqlite:" + dir.File("boards.db"), "--port", std::to_string(port)});
    ASSERT_TRUE(server.Started());
    // Each run sends what waits and takes in the answer before it ends; a busy machine may need another.
    std::string playerId;
    nlohmann::json board;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    const std::string today = daily::DateOfUnixTime(std::time(nullptr)).Text();
    do {
        ASSERT_EQ(std::system((game + " --frames 30 >/dev/null 2>&1").c_str()), 0);
        board = nlohmann::json::parse(server.Client().Get("/v1/daily/" + today + "/top")->body);
    } while (board["rows"].empty() && std::chrono::steady_clock::now() < deadline);
    ASSERT_EQ(board["rows"].size(), 1u);
    EXPECT_EQ(board["rows"][0]["name"], "Ann");
    engine::PreferenceStore save(dir.File("save"));
    EXPECT_EQ(board["rows"][0]["player"], services::EnsureOnlinePlayer(save, "").id);
    EXPECT_EQ(services::ScoreOutbox(save, "").Pending(), 0u);
}

// ONLINE off, whether no name was ever chosen or the player turned it off: a finished game
// is not kept for the board, even with a server given.
TEST(ScoreOutbox, AGameFinishedWithOnlineOffIsNotKept) {
    for (const bool chosenThenOff : {false, true}) {
        testing_support::TempDir dir;
        if (chosenThenOff) {
            engine::PreferenceStore save(dir.File("save"));
            services::EnsureOnlinePlayer(save, "Ann");
            services::TurnOnlineOff(save);
        }
        const std::string game = std::string(FAIRWAY_BINARY) + " --headless --data-dir " + dir.File("save") +
                                 " --server http://127.0.0.1:" + std::to_string(FreePort());
        ASSERT_EQ(std::system((game + " --autoplay --daily >/dev/null 2>&1").c_str()), 0);
        engine::PreferenceStore save(dir.File("save"));
        EXPECT_FALSE(services::OnlineOn(save)) << chosenThenOff;
        EXPECT_EQ(services::ScoreOutbox(save, "").Pending(), 0u) << chosenThenOff;
    }
}

}  // namespace
