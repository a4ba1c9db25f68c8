// The server started for real on SQLite, driven over HTTP: an honest game is played, kept and
// shown on its boards; every kind of false or broken submission is refused with its reason and
// leaves nothing stored.
#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>

#include "daily/daily_course.h"
#include "recorded_games.h"
#include "server_process.h"
#include "test_databases.h"
#include "submission_rules.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using server_testing::Player;
using server_testing::ServerProcess;
using server_testing::SubmissionBody;

// The date is taken from the seconds since the Unix epoch, the form DateOfUnixTime takes, and
// written in the text form that the board paths below are built from.
std::string Today() {
    return daily::DateOfUnixTime(std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch()).count()).Text();
}

// Each test on SQLite and on PostgreSQL.
class BoardApi : public ::testing::TestWithParam<std::string> {
protected:
    // A fatal failure or a skip here keeps the test body from running, so the tests may use
    // server_ and today's recorded game without checking them again. An empty url means this kind
    // of database is not to be had, which skips the test rather than failing it.
    void SetUp() override {
        ASSERT_FALSE(server_testing::TodaysDaily().empty()) << "the game did not record today's course";
        url_ = server_testing::DatabaseFor(GetParam(), dir_);
        if (url_.empty()) GTEST_SKIP() << server_testing::PostgresMissing();
        server_ = std::make_unique<ServerProcess>(std::vector<std::string>{"--db", url_, "--workers", "2"});
        ASSERT_TRUE(server_->Started());
    }

    // Hands back the raw result: it is false when no answer came at all, so callers test it before
    // they read a status or a body.
    httplib::Result Submit(const Player& p, const std::vector<std::uint8_t>& file) {
        return server_->Client().Post("/v1/scores", SubmissionBody(p, file), "application/json");
    }
    // Uses EXPECT because a function that returns a value cannot use ASSERT. Without an answer it
    // gives a null json, and a body that is not JSON gives a discarded value instead of an
    // exception. Some callers want only the status check and drop the result.
    json Get(const std::string& path, int expectStatus = 200) {
        auto r = server_->Client().Get(path);
        EXPECT_TRUE(r);
        if (!r) return {};
        EXPECT_EQ(r->status, expectStatus) << path << ": " << r->body;
        return json::parse(r->body, nullptr, false);
    }
    json TodaysTop() { return Get("/v1/daily/" + Today() + "/top?limit=100"); }

    // Members are destroyed in reverse order, so the server goes before the folder its database
    // may lie in.
    testing_support::TempDir dir_;
    std::string url_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_P(BoardApi, AnHonestDailyGameIsKeptRankedAndCanBeDownloaded) {
    const Player ann = server_testing::NewPlayer("  Ann Lee ");
    auto r = Submit(ann, server_testing::TodaysDaily());
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 201) << r->body;
    const json accepted = json::parse(r->body);
    EXPECT_EQ(accepted["board"], "daily/" + Today());
    EXPECT_EQ(accepted["rank"], 1);

    const json top = TodaysTop();
    ASSERT_EQ(top["rows"].size(), 1u);
    EXPECT_EQ(top["rows"][0]["name"], "Ann Lee");  // trimmed
    EXPECT_EQ(top["rows"][0]["player"], ann.id);
    // The expected strokes are read from the submitted file itself, so the test holds whatever
    // today's course is.
    EXPECT_EQ(top["rows"][0]["strokes"], server_testing::Decoded(server_testing::TodaysDaily()).result.strokes);
    // With nobody else on the board, the rows around her are her own row alone.
    const json around = Get("/v1/daily/" + Today() + "/around/" + ann.id);
    ASSERT_EQ(around["rows"].size(), 1u);
    EXPECT_EQ(around["rows"][0]["rank"], 1);

    auto replay = server_->Client().Get("/v1/replays/" + std::to_string(accepted["id"].get<int>()));
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->status, 200);
    // The download must equal the submitted file byte for byte; the body arrives as a string and
    // is copied into bytes to compare them.
    EXPECT_EQ(std::vector<std::uint8_t>(replay->body.begin(), replay->body.end()), server_testing::TodaysDaily());
    Get("/v1/replays/999", 404);
}

// Each false submission: its status, a word of its reason.
struct Forgery {
    const char* name;
    int status;
    // Looked for anywhere in the answer's body. An empty reason is found in any text, so such a
    // case checks the status alone.
    const char* reason;
    // Takes the player because the loop makes a new one for each case.
    std::function<std::string(const Player&)> body;
};

// Decodes a recorded game, lets the caller falsify one thing and encodes it again, so a refusal is
// about the changed value and not about damaged bytes.
std::vector<std::uint8_t> Changed(const std::function<void(replay::Replay&)>& change,
                                  const std::vector<std::uint8_t>& file = server_testing::TodaysDaily()) {
    replay::Replay r = server_testing::Decoded(file);
    change(r);
    return server_testing::Encoded(r);
}

// The look always ends up different: Desert becomes Snow, and any other look, Snow included,
// becomes Desert.
void OtherLook(replay::Replay& r) {
    r.course.look = r.course.look == progression::Theme::Desert ? progression::Theme::Snow : progression::Theme::Desert;
}

TEST_P(BoardApi, FalseAndBrokenSubmissionsAreRefusedAndLeaveNothing) {
    const daily::Date today = *daily::ParseDate(Today());
    // Two days back, for example the 8th when today is the 10th; the refusal expected for it
    // speaks of yesterday.
    const std::string otherDay = server::DayBefore(server::DayBefore(today)).Text();
    const std::vector<Forgery> forgeries = {
        {"a forged result", 422, "strokes", [](const Player& p) {
             // The shots stay as they were played, so the result claims one hole more than the
             // game had.
             return SubmissionBody(p, Changed([](replay::Replay& r) { r.result.holes += 1; }));
         }},
        {"a shot moved by one physics step", 422, "replay", [](const Player& p) {
             // at() throws if the recording has no shots, where [] would be undefined.
             return SubmissionBody(p, Changed([](replay::Replay& r) { r.shots.at(0).releaseStep += 1; }));
         }},
        {"another day's course", 422, "yesterday", [&](const Player& p) {
             // The game itself is honestly recorded; only its day is wrong. The lambda refers to
             // otherDay, which is declared before the table and so outlives it.
             return SubmissionBody(p, server_testing::RecordedGame("--daily " + otherDay));
         }},
        {"the day's date on another seed", 422, "seed", [](const Player& p) {
             // The date in the file is left alone, so date and seed no longer belong together.
             return SubmissionBody(p, Changed([](replay::Replay& r) { r.seed += 1; }));
         }},
        {"the day's seed on other hills", 422, "course", [](const Player& p) {
             // Steps by one towards the middle, so the value always changes without going further
             // out: 8 becomes 7, 5 becomes 6 and 2 becomes 3.
             return SubmissionBody(p, Changed([](replay::Replay& r) { r.course.ruggedness += r.course.ruggedness > 5 ? -1 : 1; }));
         }},
        {"the day's seed in another look", 422, "course", [](const Player& p) { return SubmissionBody(p, Changed(OtherLook)); }},
        {"a level in another world's look", 422, "course", [](const Player& p) {
             return SubmissionBody(p, Changed(OtherLook, server_testing::RecordedGame("--level 1 --seed 1")));
         }},
        {"an endless game on a course no world has", 422, "course", [](const Player& p) {
             return SubmissionBody(p, Changed(OtherLook, server_testing::RecordedGame("--seed 3 --holes 2")));
         }},
        {"more frames than any game has", 422, "frames", [](const Player& p) {
             return SubmissionBody(p, Changed([](replay::Replay& r) { r.result.frames = 40'000'000; }));
         }},
        {"an unknown format version", 422, "version", [](const Player& p) {
             std::vector<std::uint8_t> f = server_testing::TodaysDaily();
             f.at(8) = 99;  // the format's version follows the eight letters of the magic
             return SubmissionBody(p, f);
         }},
        {"another version of the game", 422, "version", [](const Player& p) {
             return SubmissionBody(p, Changed([](replay::Replay& r) { r.gameVersion = "0.0.1"; }));
         }},
        {"a body over 64 KiB", 413, "", [](const Player&) { return std::string(70 * 1024, '{'); }},
        {"a body that is not JSON", 400, "JSON", [](const Player&) { return std::string("{\"player\": "); }},
        {"a JSON array", 400, "object", [](const Player&) { return std::string("[1, 2]"); }},
        {"a replay not in base64", 400, "base64", [](const Player& p) {
             // This case and the ones below start from a correct body and replace one field, so
             // nothing else in it can be the cause of the refusal.
             json b = json::parse(SubmissionBody(p, server_testing::TodaysDaily()));
             b["replay"] = "not base64 at all!";
             return b.dump();
         }},
        {"a name of two letters", 400, "at least 3", [](const Player& p) {
             json b = json::parse(SubmissionBody(p, server_testing::TodaysDaily()));
             // Four characters with the spaces but two once trimmed, so the length has to be
             // judged after trimming.
             b["name"] = " Al ";
             return b.dump();
         }},
        {"a name with a sign", 400, "letters", [](const Player& p) {
             json b = json::parse(SubmissionBody(p, server_testing::TodaysDaily()));
             b["name"] = "Robert'); DROP";
             return b.dump();
         }},
        {"a player id that is not one", 400, "player", [](const Player& p) {
             json b = json::parse(SubmissionBody(p, server_testing::TodaysDaily()));
             b["player"] = "' OR 1=1 --";
             return b.dump();
         }},
    };
    // All the cases run against one server and one database, so anything kept from an earlier case
    // would also show up in the later ones.
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.name);
        const Player p = server_testing::NewPlayer("Mallory");
        auto r = server_->Client().Post("/v1/scores", f.body(p), "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, f.status) << r->body;
        EXPECT_NE(r->body.find(f.reason), std::string::npos) << r->body;
        // Nothing of it is kept: no row, and no player either.
        EXPECT_TRUE(TodaysTop()["rows"].empty());
        // The secret sent is the player's own, so a 404 can only mean that the player is unknown;
        // a stored player with a wrong secret gets 403, as the next test shows.
        auto rename = server_->Client().Put("/v1/players/" + p.id, json{{"secret", p.secret}, {"name", "Mallory"}}.dump(),
                                            "application/json");
        ASSERT_TRUE(rename);
        EXPECT_EQ(rename->status, 404) << rename->body;
    }
}

TEST_P(BoardApi, AWrongSecretNeitherSubmitsNorRenames) {
    const Player ann = server_testing::NewPlayer("Ann");
    ASSERT_EQ(Submit(ann, server_testing::TodaysDaily())->status, 201);
    Player thief = ann;
    // Another new player's secret has the right form but belongs to someone else. The id stays
    // Ann's.
    thief.secret = server_testing::NewPlayer("x").secret;
    thief.name = "Thief";
    auto r = Submit(thief, server_testing::TodaysDaily());
    EXPECT_EQ(r->status, 403) << r->body;
    auto rename = server_->Client().Put("/v1/players/" + ann.id, json{{"secret", thief.secret}, {"name", "Thief"}}.dump(),
                                        "application/json");
    EXPECT_EQ(rename->status, 403);
    // The refused submission carried the name Thief as well, so this also shows that it did not
    // rename her on the way.
    EXPECT_EQ(TodaysTop()["rows"][0]["name"], "Ann");
    // With the secret the name changes.
    rename = server_->Client().Put("/v1/players/" + ann.id, json{{"secret", ann.secret}, {"name", " Ann B "}}.dump(),
                                   "application/json");
    EXPECT_EQ(rename->status, 200) << rename->body;
    // The row was stored under the old name, yet the board shows the new one, trimmed like the
    // name in a submission.
    EXPECT_EQ(TodaysTop()["rows"][0]["name"], "Ann B");
}

TEST_P(BoardApi, BoardsPageByKeysAndShowThePlayersAroundOne) {
    // The same game from seven players: equal scores rank by the time they came in.
    std::vector<Player> players;
    // Each submission is answered before the next is sent, so the order of arrival is the order of
    // the players.
    for (int i = 0; i < 7; ++i) {
        players.push_back(server_testing::NewPlayer("Player " + std::to_string(i)));
        auto r = Submit(players.back(), server_testing::TodaysDaily());
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 201) << r->body;
    }
    std::vector<std::string> order;
    std::string next;
    // Seven rows at three a page come as 3, 3 and 1. The limit of ten pages ends the loop even if
    // next never becomes null, and the count below then fails.
    for (int page = 0; page < 10; ++page) {
        const json p = Get("/v1/daily/" + Today() + "/top?limit=3" + (next.empty() ? "" : "&after=" + next));
        for (const json& row : p["rows"]) {
            // Ranks run on across pages: the first row of the second page is rank 4, with three
            // rows already in order.
            EXPECT_EQ(row["rank"], order.size() + 1);
            order.push_back(row["player"]);
        }
        if (p["next"].is_null()) break;
        next = p["next"];
    }
    ASSERT_EQ(order.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(order[i], players[i].id);

    // Player 3 has rank 4, so a span of two gives ranks 2 to 6, five rows with the player in the
    // middle at index 2.
    const json around = Get("/v1/daily/" + Today() + "/around/" + players[3].id + "?span=2");
    ASSERT_EQ(around["rows"].size(), 5u);
    EXPECT_EQ(around["rows"][0]["rank"], 2);
    EXPECT_EQ(around["rows"][2]["player"], players[3].id);
    // Nobody stands above rank 1, so only the two below are added: ranks 1 to 3. The rows missing
    // above are not made up for from below.
    const json first = Get("/v1/daily/" + Today() + "/around/" + players[0].id + "?span=2");
    ASSERT_EQ(first["rows"].size(), 3u);
    EXPECT_EQ(first["rows"][0]["rank"], 1);

    // Malformed requests get 400 rather than an empty board: a limit of zero, a broken page key, a
    // day that February does not have and an id of the wrong form.
    Get("/v1/daily/" + Today() + "/top?limit=0", 400);
    Get("/v1/daily/" + Today() + "/top?after=1.2.3", 400);
    Get("/v1/daily/2027-02-30/top", 400);
    Get("/v1/daily/" + Today() + "/around/nobody", 400);
    EXPECT_TRUE(Get("/v1/endless/top")["rows"].empty());
}

TEST_P(BoardApi, EndlessAndLevelGamesGoOnTheirOwnBoards) {
    const Player ann = server_testing::NewPlayer("Ann");
    const Player bob = server_testing::NewPlayer("Bob");
    const auto& endless = server_testing::RecordedGame("--seed 3 --holes 2");
    const auto& level = server_testing::RecordedGame("--level 1 --seed 1");
    // Played on a save where a level of world 1 was chosen before: that world's hills and look,
    // and a level the server's own save has not opened.
    const auto& endlessInWorldOne = server_testing::RecordedGame("--seed 3 --holes 3", 3);
    const auto& levelThree = server_testing::RecordedGame("--level 3 --seed 2", 7);
    for (const auto* file : {&endless, &level, &endlessInWorldOne, &levelThree}) ASSERT_FALSE(file->empty());
    // Makes sure the recording really was made on that world's course; otherwise the submission
    // below would not test what it is meant to.
    ASSERT_EQ(server_testing::Decoded(endlessInWorldOne).course, (progression::CourseShape{5, progression::Theme::Desert}));
    // The first pair names its type so that the type of the list can be deduced; the others are
    // then plain braces. Pointers keep the files from being copied.
    for (const auto& [player, file] : {std::pair{&ann, &endless}, {&ann, &level}, {&bob, &endlessInWorldOne}, {&bob, &levelThree}}) {
        auto r = Submit(*player, *file);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 201) << r->body;
    }
    const json endlessTop = Get("/v1/endless/top")["rows"];
    ASSERT_EQ(endlessTop.size(), 2u);
    // More holes rank higher, so Bob's three stand above Ann's two although hers came in first.
    EXPECT_EQ(endlessTop[0]["holes"], 3);
    EXPECT_EQ(endlessTop[1]["holes"], 2);
    EXPECT_EQ(Get("/v1/levels/1/top")["rows"].size(), 1u);
    EXPECT_TRUE(Get("/v1/levels/2/top")["rows"].empty());
    EXPECT_EQ(Get("/v1/levels/3/top")["rows"].size(), 1u);
    EXPECT_TRUE(TodaysTop()["rows"].empty());
    // A level that does not exist is a 404, while level 2, which exists but has no games, gives an
    // empty board.
    Get("/v1/levels/11/top", 404);
}

TEST_P(BoardApi, HealthAndMetricsAnswer) {
    ASSERT_EQ(Submit(server_testing::NewPlayer("Ann"), server_testing::TodaysDaily())->status, 201);
    auto r = server_->Client().Get("/metrics");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The counts are exact because this test has its own server, which has been sent a single
    // submission.
    EXPECT_NE(r->body.find("fairway_requests_total{route=\"/v1/scores\",status=\"201\"} 1"), std::string::npos) << r->body;
    EXPECT_NE(r->body.find("fairway_verification_seconds_count 1"), std::string::npos);
    // The submission has been answered by now, so nothing is left waiting.
    EXPECT_NE(r->body.find("fairway_verification_queue_length 0"), std::string::npos);
}

TEST_P(BoardApi, KeptScoresOutliveARestart) {
    const Player ann = server_testing::NewPlayer("Ann");
    ASSERT_EQ(Submit(ann, server_testing::TodaysDaily())->status, 201);
    // The old server must be gone before the new one starts on the same database. Assigning the
    // new one directly would start it while the old one still ran.
    server_.reset();
    server_ = std::make_unique<ServerProcess>(std::vector<std::string>{"--db", url_});
    ASSERT_TRUE(server_->Started());
    EXPECT_EQ(TodaysTop()["rows"].size(), 1u);
}

// The parameter is both the kind of database asked for and the end of the test's name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Databases, BoardApi, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// A small server: one worker, one place in its queue, one submission a player in its burst.
TEST(BoardLimits, ABusyServerAndABusyPlayerGet429WithRetryAfter) {
    ASSERT_FALSE(server_testing::TodaysDaily().empty());
    testing_support::TempDir dir;
    ServerProcess server({"--db", "sqlite:" + dir.File("b.db"), "--workers", "1", "--queue", "1", "--submissions-per-second", "1000"});
    ASSERT_TRUE(server.Started());
    int busy = 0;
    std::string retryAfter;
    // Declared after the server: a future from std::async waits in its destructor, so even when an
    // ASSERT returns early the requests end before the server does.
    std::vector<std::future<httplib::Result>> pending;
    for (int i = 0; i < 12; ++i)
        pending.push_back(std::async(std::launch::async, [&server] {
            // Every request comes from a new player, so the limit for a single player plays no
            // part and the 429s come from the full queue.
            return server.Client().Post("/v1/scores", SubmissionBody(server_testing::NewPlayer("Racer"), server_testing::TodaysDaily()),
                                        "application/json");
        }));
    int accepted = 0;
    for (auto& p : pending) {
        httplib::Result r = p.get();
        ASSERT_TRUE(r);
        if (r->status == 429) {
            ++busy;
            retryAfter = r->get_header_value("Retry-After");
        } else {
            EXPECT_EQ(r->status, 201) << r->body;
            ++accepted;
        }
    }
    EXPECT_GE(accepted, 2);  // the one played and the one waiting, at least
    EXPECT_GT(busy, 0);
    // atoi gives 0 for an empty or non-numeric text, so a missing header fails here too.
    EXPECT_GE(std::atoi(retryAfter.c_str()), 1);

    // One player past the burst of submissions the server allows: the submissions are sent at
    // once, so that however slowly each is played, the bucket has no time to fill again between
    // them (a server with room in its queue, so that no refusal is the queue's).
    ServerProcess roomy({"--db", "sqlite:" + dir.File("c.db"), "--workers", "2", "--queue", "32", "--submissions-per-second", "1000"});
    // It has a database file of its own, so nothing from the first server carries over.
    ASSERT_TRUE(roomy.Started());
    const Player ann = server_testing::NewPlayer("Ann");
    ASSERT_EQ(roomy.Client().Post("/v1/scores", SubmissionBody(ann, server_testing::TodaysDaily()), "application/json")->status, 201);
    // Someone who knows only her id spends none of her submissions.
    Player thief = ann;
    thief.secret = server_testing::NewPlayer("x").secret;
    // Twelve is more than the burst of ten: if wrong secrets counted against Ann, her allowance
    // would be gone before her own burst below.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(roomy.Client().Post("/v1/scores", SubmissionBody(thief, server_testing::TodaysDaily()), "application/json")->status, 403);
    std::vector<std::future<httplib::Result>> burst;
    // One of her ten is spent, so about nine of these fourteen fit and about five are refused. The
    // bounds below are looser, since the bucket may refill a little meanwhile.
    for (int i = 0; i < 14; ++i)
        burst.push_back(std::async(std::launch::async, [&roomy, &ann] {
            return roomy.Client().Post("/v1/scores", SubmissionBody(ann, server_testing::TodaysDaily()), "application/json");
        }));
    int limited = 0, kept = 0;
    for (auto& p : burst) {
        httplib::Result r = p.get();
        ASSERT_TRUE(r);
        if (r->status == 429) {
            // The text tells this refusal apart from the one for a full queue, which has the same
            // status.
            EXPECT_NE(r->body.find("for this player"), std::string::npos) << r->body;
            ++limited;
        } else {
            EXPECT_EQ(r->status, 201) << r->body;
            ++kept;
        }
    }
    EXPECT_GE(limited, 1);
    EXPECT_GE(kept, 8);  // the burst of ten, less the one she used before
}

}  // namespace
