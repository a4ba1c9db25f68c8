// The request handlers fed mutated and random requests, on a real SQLite store and the real
// worker pool: every answer is one of the statuses the API gives, nothing throws, and nothing
// that was refused reaches the boards.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>

#include "api.h"
#include "daily/daily_course.h"
#include "players.h"
#include "recorded_games.h"
#include "support/temp_dir.h"

namespace {

std::string Mutated(std::string text, std::mt19937_64& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = rng() % text.size();
        switch (rng() % 4) {
            case 0: text[at] = static_cast<char>(rng()); break;
            case 1: text.erase(at, 1 + rng() % 8); break;
            case 2: text.insert(at, std::string(1 + rng() % 4, static_cast<char>(rng()))); break;
            default: text.resize(at); break;
        }
    }
    return text;
}

TEST(HandlerFuzz, NoInputGetsAnErrorOfTheServerOrAnException) {
    ASSERT_TRUE(server::InitCrypto());
    ASSERT_FALSE(server_testing::TodaysDaily().empty());
    testing_support::TempDir dir;
    std::unique_ptr<server::Store> store = server::OpenStore("sqlite:" + dir.File("fuzz.db"));
    server::VerifierPool pool(FAIRWAY_SERVER_BINARY, 2, 64);
    server::Metrics metrics;
    server::ApiLimits limits;
    limits.requestsPerSecondPerAddress = limits.requestBurstPerAddress = 1e9;
    limits.submissionsPerSecondPerAddress = limits.submissionBurstPerAddress = 1e9;
    limits.submissionsPerSecondPerPlayer = limits.submissionBurstPerPlayer = 1e9;
    auto nowMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    server::Api api(*store, pool, metrics, limits, nowMs);

    const server_testing::Player ann = server_testing::NewPlayer("Ann");
    const replay::Replay daily = server_testing::Decoded(server_testing::TodaysDaily());
    const std::string board = "daily/" + daily::DateOfNumber(daily.mode.number)->Text();
    std::mt19937_64 rng(29);
    std::vector<std::string> seeds = {server_testing::SubmissionBody(ann, server_testing::TodaysDaily()),
                                      "{\"secret\":\"" + ann.secret + "\",\"name\":\"Ann\"}"};
    // Replays changed in their values, well-formed in their bytes: these reach the workers.
    for (int i = 0; i < 6; ++i) {
        replay::Replay changed = daily;
        game::Shot& shot = changed.shots.at(rng() % changed.shots.size());
        shot.force *= 0.5f + static_cast<float>(rng() % 100) / 50.0f;
        shot.releaseStep += rng() % 3;
        if (i % 2) changed.result.frames = rng() % 100000;
        seeds.push_back(server_testing::SubmissionBody(ann, server_testing::Encoded(changed)));
    }
    const std::vector<std::string> paths = {"/v1/scores", "/v1/" + board + "/top", "/v1/" + board + "/around/" + ann.id,
                                            "/v1/endless/top", "/v1/levels/3/around/" + ann.id, "/v1/replays/1",
                                            "/v1/players/" + ann.id, "/healthz", "/metrics"};
    const std::vector<std::string> methods = {"GET", "POST", "PUT", "DELETE"};
    const std::vector<std::string> queryKeys = {"limit", "after", "span"};

    const std::set<int> allowed = {200, 201, 400, 403, 404, 413, 422, 429};
    for (int i = 0; i < 2000; ++i) {
        server::ApiRequest r;
        r.method = methods[rng() % methods.size()];
        r.path = rng() % 3 ? paths[rng() % paths.size()] : Mutated(paths[rng() % paths.size()], rng);
        // One in eight bodies is a seed as it is: the changed replays among them are played.
        const std::string& seed = seeds[rng() % seeds.size()];
        r.body = rng() % 8 ? Mutated(seed, rng) : seed;
        if (rng() % 2) r.query[queryKeys[rng() % queryKeys.size()]] = Mutated("12.34.5678", rng);
        r.address = "10.0.0." + std::to_string(rng() % 4);
        server::ApiResponse a;
        ASSERT_NO_THROW(a = api.Handle(r)) << r.method << " " << r.path;
        ASSERT_TRUE(allowed.count(a.status)) << a.status << " " << a.body << " for " << r.method << " " << r.path << " " << r.body.substr(0, 200);
    }
    // Broken replays reached the boards never: the day's board has nothing from them.
    for (const server::BoardRow& row : store->Top(board, 100, std::nullopt))
        EXPECT_EQ(row.strokes, daily.result.strokes);
}

}  // namespace
