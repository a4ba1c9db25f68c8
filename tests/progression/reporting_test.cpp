// Scores posted to the leaderboard, the best score reconciled at sign-in, and achievements
// requested exactly at their scores.
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/store/preferences.h"
#include "progression/achievement_unlocker.h"
#include "progression/score_reporter.h"
#include "scenes/main_scene_fixture.h"
#include "services/game_services.h"

namespace {

using services::GameServices;
using services::LeaderboardScore;

class ReportingTest : public MainSceneTest {
protected:
    progression::ScoreReporter* Reporter() { return progression::ScoreReporter::Instance(); }
    progression::AchievementUnlocker* Unlocker() { return progression::AchievementUnlocker::Instance(); }
    std::optional<int64_t> Posted() {
        auto top = GameServices::TopScores("Score", 1);
        if (top.empty()) return std::nullopt;
        return top.front().value;
    }
    void SignIn() {
        ASSERT_TRUE(RunUntil([] { return GameServices::IsInitialized(); }, 10));
        Frames(3);  // the callbacks come a frame later
    }
};

// HOME in the middle of a game ends it: it is posted like one that ran out of strokes.
TEST_F(ReportingTest, AGameLeftThroughHomeIsPosted) {
    SignIn();
    StartPlaying();
    GameRound()->AddScore(1);
    GameRound()->AddScore(1);
    GM()->Back();
    Frames(3);
    ASSERT_TRUE(Posted().has_value());
    EXPECT_EQ(*Posted(), 2);
    EXPECT_EQ(GM()->GetGameState(), game::GameState::Prepare) << "back on the start screen";
}

TEST_F(ReportingTest, EveryFinishedGameIsPostedEvenWithNoPoints) {
    SignIn();
    StartPlaying();
    GameRound()->TakeContinueOffer();
    GM()->GameOver();
    Frames(3);
    ASSERT_TRUE(Posted().has_value());
    EXPECT_EQ(*Posted(), 0);
}

struct ReconcileCase {
    int localBest;
    std::optional<int64_t> leaderboardBest;
    int bestAfter;
    std::optional<int64_t> postedAfter;
};

TEST_F(ReportingTest, SignInReconcilesTheBestScores) {
    const ReconcileCase cases[] = {
        {25, 40, 40, 40},
        {50, 40, 50, 50},
        {30, 30, 30, 30},
        {12, std::nullopt, 12, std::nullopt},
        {100, INT_MAX, INT_MAX, INT_MAX},  // the largest score an int holds is still a score
    };
    for (const ReconcileCase& c : cases) {
        SCOPED_TRACE(c.localBest);
        testing_support::TempDir fresh;  // a device and a leaderboard of its own
        StartEngine(kSeed, fresh.Path());
        E().Preferences().SetInt("HIGHSCORE", c.localBest);
        Score()->Reset();
        std::optional<LeaderboardScore> entry;
        if (c.leaderboardBest) entry = LeaderboardScore{"Score", *c.leaderboardBest, 0, 1};
        SignIn();
        Reporter()->OnLeaderboardScoreLoaded("Score", entry);
        Frames(3);
        EXPECT_EQ(Score()->HighScore(), c.bestAfter);
        EXPECT_EQ(E().Preferences().GetInt("HIGHSCORE", -1), c.bestAfter);
        if (c.leaderboardBest && c.localBest > *c.leaderboardBest) {
            EXPECT_EQ(Posted(), c.postedAfter) << "the leaderboard catches up";
        }
        engine_.reset();  // before its data directory goes
    }
}

// A number on the leaderboard beyond what an int holds was never a score of this game; cut down to
// an int it would become some unrelated best (4294967446 would turn into 150).
TEST_F(ReportingTest, ALeaderboardNumberOutsideTheIntRangeNeverBecomesTheBest) {
    const int64_t outside[] = {4294967446LL, int64_t{INT_MAX} + 1, int64_t{INT_MIN} - 1, INT64_MAX, INT64_MIN};
    for (int64_t value : outside) {
        SCOPED_TRACE(value);
        testing_support::TempDir fresh;
        StartEngine(kSeed, fresh.Path());
        E().Preferences().SetInt("HIGHSCORE", 100);
        Score()->Reset();
        SignIn();
        Reporter()->OnLeaderboardScoreLoaded("Score", LeaderboardScore{"Score", value, 0, 1});
        Frames(3);
        EXPECT_EQ(Score()->HighScore(), 100);
        EXPECT_EQ(E().Preferences().GetInt("HIGHSCORE", -1), 100);
        EXPECT_FALSE(Posted().has_value()) << "nothing is posted to answer a number that is no score";
        EXPECT_TRUE(E().LogContains(std::to_string(value))) << "the log says what was ignored";
        engine_.reset();  // before its data directory goes
    }
}

TEST_F(ReportingTest, AchievementsAreRequestedAtExactlyTheirScores) {
    SignIn();
    Unlocker()->achievements = {{"ten", 10}, {"also_ten", 10}, {"twenty_five", 25}};
    for (int s = 1; s <= 9; ++s) GameRound()->AddScore(1);
    Frames(2);
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("ten"));
    GameRound()->AddScore(1);
    Frames(2);
    EXPECT_TRUE(GameServices::IsAchievementUnlocked("ten"));
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("also_ten")) << "only the first of equal entries";
    GameRound()->AddScore(15 - 1);  // 24: a jump over nothing
    Frames(2);
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("twenty_five"));
    GameRound()->AddScore(2);  // 26: past it, not at it
    Frames(2);
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("twenty_five"));
}

}  // namespace
