// Scores posted to the leaderboard, the best score reconciled at sign-in, and achievements
// requested exactly at their scores.
#include <optional>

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

TEST_F(ReportingTest, EveryFinishedGameIsPostedEvenWithNoPoints) {
    SignIn();
    StartPlaying();
    GM()->TakeContinueOffer();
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

TEST_F(ReportingTest, AchievementsAreRequestedAtExactlyTheirScores) {
    SignIn();
    Unlocker()->achievements = {{"ten", 10}, {"also_ten", 10}, {"twenty_five", 25}};
    for (int s = 1; s <= 9; ++s) Score()->AddScore(1);
    Frames(2);
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("ten"));
    Score()->AddScore(1);
    Frames(2);
    EXPECT_TRUE(GameServices::IsAchievementUnlocked("ten"));
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("also_ten")) << "only the first of equal entries";
    Score()->AddScore(15 - 1);  // 24: a jump over nothing
    Frames(2);
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("twenty_five"));
    Score()->AddScore(2);  // 26: past it, not at it
    Frames(2);
    EXPECT_FALSE(GameServices::IsAchievementUnlocked("twenty_five"));
}

}  // namespace
