// Several servers on one PostgreSQL show the same boards; a server killed with SIGKILL while
// games come in loses none it said it had accepted (on SQLite and on PostgreSQL).
#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>
#include <set>

#include "recorded_games.h"
#include "server_process.h"
#include "test_databases.h"

namespace {

using nlohmann::json;
using server_testing::ServerProcess;

// Checks that what one server accepts is there for another server on the same database, running at
// the same time or started after a kill. Both tests post the day's recorded game under fresh
// players and read the board back over HTTP. The first compares two live servers page by page. The
// second collects the ids answered with 201, kills the server while senders still run, then looks
// for those ids through a new process. The board's date comes from the recorded game rather than
// the clock, so reads match what was posted.
std::string TodaysBoard() {
    const replay::Replay r = server_testing::Decoded(server_testing::TodaysDaily());
    const std::uint32_t n = r.mode.number;
    char text[16];
    // The number packs the date in decimal: 20240305 gives 2024, then 202403 % 100 = 3, then 5,
    // printed as 2024-03-05.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", n / 10000, n / 100 % 100, n % 100);
    return std::string("/v1/daily/") + text;
}

// A failed read gives an empty set, which the kill test then reports as lost scores instead of
// passing. The limit of 100 leaves room for the 80 games its senders can post at most.
std::set<std::string> PlayersOnTheBoard(const ServerProcess& s) {
    std::set<std::string> out;
    auto r = s.Client().Get(TodaysBoard() + "/top?limit=100");
    if (!r || r->status != 200) return out;
    const json page = json::parse(r->body);
    for (const json& row : page["rows"]) out.insert(row["player"].get<std::string>());
    return out;
}

TEST(SharedPostgres, TwoServersOnOneDatabaseGiveTheSameBoards) {
    ASSERT_FALSE(server_testing::TodaysDaily().empty());
    testing_support::TempDir dir;
    const std::string url = server_testing::DatabaseFor("postgresql", dir);
    if (url.empty()) GTEST_SKIP() << server_testing::PostgresMissing();
    ServerProcess a({"--db", url, "--workers", "2"}), b({"--db", url, "--workers", "2"});  // both migrate at start
    ASSERT_TRUE(a.Started());
    ASSERT_TRUE(b.Started());
    for (int i = 0; i < 6; ++i) {
        // Odd turns go to a and even ones to b, three each, so equal boards need both servers to
        // see the other's writes.
        const ServerProcess& to = i % 2 ? a : b;
        auto r = to.Client().Post("/v1/scores", server_testing::SubmissionBody(server_testing::NewPlayer("Player " + std::to_string(i)),
                                                                              server_testing::TodaysDaily()),
                                  "application/json");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 201) << r->body;
    }
    auto top = [&](const ServerProcess& s) { return s.Client().Get(TodaysBoard() + "/top?limit=4")->body; };
    EXPECT_EQ(top(a), top(b));
    EXPECT_EQ(json::parse(top(a))["rows"].size(), 4u);
    // Six players at four a page leave a second page, and the cursor given by a has to work on b
    // too.
    const std::string next = json::parse(top(a))["next"];
    EXPECT_EQ(a.Client().Get(TodaysBoard() + "/top?limit=4&after=" + next)->body,
              b.Client().Get(TodaysBoard() + "/top?limit=4&after=" + next)->body);
}

class KilledServer : public ::testing::TestWithParam<std::string> {};

TEST_P(KilledServer, LosesNoScoreItAccepted) {
    ASSERT_FALSE(server_testing::TodaysDaily().empty());
    testing_support::TempDir dir;
    const std::string url = server_testing::DatabaseFor(GetParam(), dir);
    if (url.empty()) GTEST_SKIP() << server_testing::PostgresMissing();
    auto server = std::make_unique<ServerProcess>(std::vector<std::string>{"--db", url, "--workers", "2", "--submissions-per-second", "1000"});
    ASSERT_TRUE(server->Started());

    // Submissions from four threads; the server is killed once a few were accepted.
    std::mutex mutex;
    std::set<std::string> accepted;
    std::atomic<bool> killed{false};
    std::vector<std::future<void>> senders;
    for (int t = 0; t < 4; ++t)
        senders.push_back(std::async(std::launch::async, [&] {
            for (int i = 0; i < 20 && !killed; ++i) {
                // A new player for each game keeps the ids distinct, so the set's size counts
                // accepted games.
                const server_testing::Player p = server_testing::NewPlayer("Runner");
                auto r = server->Client().Post("/v1/scores", server_testing::SubmissionBody(p, server_testing::TodaysDaily()),
                                               "application/json");
                // A request cut off by the kill has no response and is not counted, whether or not
                // its score was stored.
                if (r && r->status == 201) {
                    std::lock_guard lock(mutex);
                    accepted.insert(p.id);
                }
            }
        }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (accepted.size() >= 5 || std::chrono::steady_clock::now() > deadline) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The kill comes before the flag, so senders are still posting when the process dies.
    server->Stop(SIGKILL);
    killed = true;
    // Once every sender has been joined, the set can be read without the lock.
    for (auto& s : senders) s.get();
    ASSERT_GE(accepted.size(), 5u);

    ServerProcess again({"--db", url});
    ASSERT_TRUE(again.Started());
    const std::set<std::string> kept = PlayersOnTheBoard(again);
    // The check goes one way: the board may also hold a game whose answer never arrived.
    for (const std::string& id : accepted) EXPECT_TRUE(kept.count(id)) << id << " was accepted and then lost";
}

INSTANTIATE_TEST_SUITE_P(Databases, KilledServer, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
