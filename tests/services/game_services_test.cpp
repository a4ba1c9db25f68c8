/*
 * Drives sign-in, scores, achievements and the two service screens through the static GameServices
 * calls, on an engine built over a temporary data directory. Answers come through callbacks, so
 * the tests run frames between a request and the check on its answer. Where the callbacks cannot
 * show enough, the records are read straight from the ServiceDatabase, and the preference table is
 * read through a second SQLite connection. Calling StartEngine again stands for the next run of
 * the game on the same files, and the tests sign in again after it.
 */
#include "services/game_services.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/preferences.h"
#include "services/game_services_view.h"
#include "services/service_database.h"
#include "service_test_support.h"
#include "support/save_files.h"

namespace {

using services::GameServices;
using services::LeaderboardScore;

// Every row of the preference table, read through a connection of its own.
std::map<std::string, std::string> PreferenceRows(const std::string& dbPath) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // quote() turns each value into an SQL literal, so its type is compared too: the integer 25
    // reads as 25 and the text as '25' with its quotes. A NULL becomes the word NULL, not a null
    // pointer that std::string could not be built from.
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM prefs ORDER BY key", -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    // The statement has to be finalized first, since sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

class GameServicesTest : public services_test::ServicesFixture {
protected:
    // Signs in and runs the one frame the answer needs. A failed ASSERT here returns from this
    // helper only; the calling test goes on.
    void SignIn() {
        bool done = false;
        GameServices::Initialize([&](bool ok) { done = ok; });
        Frames(1);
        ASSERT_TRUE(done);
    }
    // Asks for the local user's score and waits two frames for it. The callback writes to locals
    // of this call, so the answer has to land within those frames, and exactly once. No score is
    // still an answer: before sign-in, or for a board without reports, the result is an empty
    // optional.
    std::optional<LeaderboardScore> LoadBest(const char* board) {
        std::optional<LeaderboardScore> loaded;
        int answers = 0;
        GameServices::LoadLocalUserScore(board, [&](const std::string& name, std::optional<LeaderboardScore> score) {
            EXPECT_EQ(name, board);
            loaded = score;
            ++answers;
        });
        Frames(2);
        EXPECT_EQ(answers, 1);
        return loaded;
    }
    // The values alone, in the order TopScores gives them, with equal scores kept. It needs no
    // frames, because the list is returned directly.
    std::vector<std::int64_t> TopValues(const char* board) {
        std::vector<std::int64_t> values;
        for (const LeaderboardScore& s : GameServices::TopScores(board)) values.push_back(s.value);
        return values;
    }
};

TEST_F(GameServicesTest, SignInAnswersOnTheNextFrameAndAnnouncesItOnce) {
    int announced = 0, answers = 0;
    GameServices::UserAuthenticated.Subscribe(this, [&] { ++announced; });
    EXPECT_FALSE(GameServices::IsInitialized());
    // A success adds 1 and a refusal 100, so one sum tells both how many answers came and of which
    // kind: two successes make 2, one of each makes 101.
    GameServices::Initialize([&](bool ok) { answers += ok ? 1 : 100; });
    GameServices::Initialize([&](bool ok) { answers += ok ? 1 : 100; });  // a second tap while signing in
    EXPECT_EQ(answers, 0);
    Frames(1);
    EXPECT_TRUE(GameServices::IsInitialized());
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(announced, 1);
    // Signing in when already signed in still answers the caller, but raises no second
    // announcement.
    GameServices::Initialize([&](bool ok) { answers += ok ? 1 : 100; });
    Frames(1);
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(announced, 1);
    // The event belongs to GameServices and not to this fixture, while the handler refers to a
    // local counter, so it must be gone before the test returns.
    GameServices::UserAuthenticated.Unsubscribe(this);
}

TEST_F(GameServicesTest, BeforeSignInRequestsAreRefusedAndNothingIsStored) {
    std::vector<bool> answers;
    GameServices::ReportScore(30, "Score", [&](bool ok) { answers.push_back(ok); });
    GameServices::UnlockAchievement("first_hole", [&](bool ok) { answers.push_back(ok); });
    // LoadBest also runs two frames, by which time both refusals above must have arrived.
    EXPECT_FALSE(LoadBest("Score").has_value());
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    GameServices::ShowLeaderboardUI();
    EXPECT_FALSE(services::ServiceHost::Get().GameServicesScreen().IsOpen());

    // Signing in later must not bring back the refused score or achievement.
    SignIn();
    EXPECT_FALSE(LoadBest("Score").has_value());
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("first_hole"));
}

TEST_F(GameServicesTest, BestScoreAndTopListSurviveAReopen) {
    SignIn();
    // The list holds a zero and a repeated 12. Both must come back: a zero is a score like the
    // others, and equal scores are separate entries, which gives 40, 12, 12, 7, 5, 0.
    for (std::int64_t score : {5, 12, 0, 40, 12, 7}) GameServices::ReportScore(score, "Score");
    GameServices::ReportScore(99, "Other");
    Frames(1);
    StartEngine();  // the next run of the game, on the same files
    SignIn();

    std::optional<LeaderboardScore> best = LoadBest("Score");
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->value, 40);
    // Ranks count from 1.
    EXPECT_EQ(best->rank, 1);
    EXPECT_GT(best->date, 0);
    EXPECT_EQ(TopValues("Score"), (std::vector<std::int64_t>{40, 12, 12, 7, 5, 0}));
    EXPECT_EQ(TopValues("Other"), (std::vector<std::int64_t>{99}));
    EXPECT_FALSE(LoadBest("Unknown").has_value());
}

TEST_F(GameServicesTest, ServiceRecordsNeverTouchThePreferences) {
    E().Preferences().SetInt("HIGHSCORE", 25);
    E().Preferences().SetString("TARVO_NEXT_DAILY_REWARD_TIME", "638000000000000000");
    const std::string path = E().Preferences().Path();
    // Taken after both preferences are set, so a later difference would come from the service
    // calls below.
    const auto before = PreferenceRows(path);

    SignIn();
    GameServices::ReportScore(80, "Score");
    GameServices::ReportScore(80, "HIGHSCORE");  // a leaderboard named like a preference key
    GameServices::UnlockAchievement("HIGHSCORE");
    GameServices::UnlockAchievement("score_10");
    LoadBest("Score");
    GameServices::ShowLeaderboardUI();
    GameServices::ShowAchievementsUI();
    // Lets the open screen and pending answers run before the rows are compared.
    Frames(3);

    EXPECT_EQ(PreferenceRows(path), before);
    EXPECT_EQ(E().Preferences().GetInt("HIGHSCORE"), 25);
    EXPECT_TRUE(GameServices::IsAchievementUnlocked("score_10"));
}

TEST_F(GameServicesTest, AnotherProgramsDatabaseInTheSavesPlaceIsLeftAsItIs) {
    // The engine goes before its directory, so that it no longer holds the save file when that is
    // removed.
    engine_.reset();
    std::filesystem::remove_all(dir_.Path());  // the fixture's engine already made the game's file here
    std::filesystem::create_directory(dir_.Path());
    const std::string path = dir_.File("preferences.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE songs(title, plays); INSERT INTO songs VALUES ('Fairway', 3);", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Taken after the connection is closed, so the bytes are those the other program left at rest.
    const auto before = testing_support::DirectoryBytes(dir_.Path());

    // Whatever is printed about the foreign file is captured and dropped; its wording is not
    // checked.
    testing::internal::CaptureStderr();
    StartEngine();
    SignIn();
    E().Preferences().SetInt("HIGHSCORE", 25);
    GameServices::ReportScore(80, "Score");
    GameServices::UnlockAchievement("score_10");
    Frames(3);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(E().Preferences().GetInt("HIGHSCORE"), 25) << "the game goes on in memory";
    EXPECT_EQ(TopValues("Score"), (std::vector<std::int64_t>{80}));
    // Comparing after the engine is gone also catches anything written while it shuts down.
    engine_.reset();
    EXPECT_EQ(testing_support::ChangedFiles(before, testing_support::DirectoryBytes(dir_.Path())), "");
}

TEST_F(GameServicesTest, UnlockingAgainKeepsOneAchievementWithItsFirstDate) {
    SignIn();
    std::vector<bool> answers;
    // Unlocking a second time counts as a success, and an empty id is refused without adding a
    // record.
    GameServices::UnlockAchievement("score_10", [&](bool ok) { answers.push_back(ok); });
    GameServices::UnlockAchievement("score_10", [&](bool ok) { answers.push_back(ok); });
    GameServices::UnlockAchievement("", [&](bool ok) { answers.push_back(ok); });
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
    auto unlocked = services::ServiceHost::Get().Database().UnlockedAchievements();
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].id, "score_10");

    // The database takes the time as an argument, so the two unlocks can be set clearly apart:
    // after 1000 and then 2000, the stored date must still be 1000.
    services::ServiceDatabase& db = services::ServiceHost::Get().Database();
    ASSERT_TRUE(db.UnlockAchievement("score_25", 1000));
    ASSERT_TRUE(db.UnlockAchievement("score_25", 2000));
    EXPECT_EQ(db.AchievementUnlockedAt("score_25"), 1000);
}

TEST(ServiceDatabaseTest, TopScoresOrderTiesByTimeAndKeepOnlyTheBest) {
    services_test::TempDir dir;
    const std::string path = dir.Path() + "/preferences.db";
    {
        services::ServiceDatabase db(path);
        ASSERT_TRUE(db.IsPersistent());
        // The later of the two tens goes in first, so order of insertion alone would give the
        // wrong ranking.
        EXPECT_TRUE(db.AddScore("Score", 10, 300));
        EXPECT_TRUE(db.AddScore("Score", 10, 100));  // reached earlier: ranks first among the tens
        EXPECT_TRUE(db.AddScore("Score", 3, 50));
        // Fill past the kept number with low scores: the best ones must survive the trimming.
        for (int i = 0; i < services::ServiceDatabase::kKeptScoresPerLeaderboard; ++i) db.AddScore("Score", 1, 400 + i);
    }
    services::ServiceDatabase reopened(path);
    // Value decides before date: 10 at 100, 10 at 300, 3 at 50, then 1 at 400. The 3 is the oldest
    // of all and still comes third, and among the ones the earliest leads.
    auto top = reopened.TopScores("Score", 4);
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].value, 10);
    EXPECT_EQ(top[0].date, 100);
    EXPECT_EQ(top[1].date, 300);
    EXPECT_EQ(top[2].value, 3);
    EXPECT_EQ(top[3].value, 1);
    EXPECT_EQ(top[3].date, 400);
    EXPECT_EQ(top[3].rank, 4);
    // Asking for more than is kept returns just the kept number.
    EXPECT_EQ(reopened.TopScores("Score", 1000).size(), static_cast<size_t>(services::ServiceDatabase::kKeptScoresPerLeaderboard));
}

TEST_F(GameServicesTest, LeaderboardViewListsTheTopScoresAndClosesByEitherButtonOrBack) {
    SignIn();
    for (std::int64_t score : {4, 18, 9}) GameServices::ReportScore(score, "Score");
    auto& view = services::ServiceHost::Get().GameServicesScreen();
    // Worked out from the screen size alone, so one layout serves all three openings.
    const auto layout = services::GameServicesView::ComputeLayout(W(), H(), services::GameServicesView::Page::Leaderboard);

    GameServices::ShowLeaderboardUI();
    ASSERT_TRUE(view.IsOpen());
    // The rows are filled by the time the show call returns, before a frame has run.
    ASSERT_EQ(view.Rows().size(), 3u);
    EXPECT_EQ(view.Rows()[0].title, "18");
    EXPECT_EQ(view.Rows()[2].title, "4");
    Frames(1);
    TapRect(layout.closeIcon);
    EXPECT_FALSE(view.IsOpen());

    GameServices::ShowLeaderboardUI();
    Frames(1);
    TapRect(layout.closeButton);
    EXPECT_FALSE(view.IsOpen());

    GameServices::ShowLeaderboardUI();
    Frames(1);
    Back();
    EXPECT_FALSE(view.IsOpen());
    // Two taps and a back key went to the view, and the game saw no press and no back key.
    EXPECT_EQ(probe_->presses + probe_->backs, 0);
}

TEST_F(GameServicesTest, AchievementsViewShowsTheCatalogueLockedOrUnlocked) {
    GameServices::SetAchievementCatalogue({{"score_10", "Ten holes", "Sink 10 holes in one game"},
                                           {"score_25", "", "Sink 25 holes in one game"}});
    SignIn();
    GameServices::UnlockAchievement("score_10");
    // This id is not in the catalogue. It still gets a row, after the catalogue's own entries and
    // titled with its id.
    GameServices::UnlockAchievement("secret");
    GameServices::ShowAchievementsUI();
    const auto& rows = services::ServiceHost::Get().GameServicesScreen().Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].title, "Ten holes");
    EXPECT_TRUE(rows[0].unlocked);
    EXPECT_EQ(rows[1].title, "score_25");  // no title: its id
    EXPECT_FALSE(rows[1].unlocked);
    EXPECT_EQ(rows[1].detail, "Sink 25 holes in one game");
    EXPECT_EQ(rows[2].title, "secret");
    EXPECT_TRUE(rows[2].unlocked);
    // Empties the catalogue so that the two entries do not reach a later test.
    GameServices::SetAchievementCatalogue({});
}

}  // namespace
