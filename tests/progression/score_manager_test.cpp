// The score, the best score kept under "HIGHSCORE", and their events.
#include <filesystem>
#include <vector>

#include "engine/store/preferences.h"
#include "progression/my_level_manager.h"
#include "scenes/main_scene_fixture.h"
#include "support/sqlite_queries.h"

namespace {

// Each test drives the score keeper through AddScore and compares three views of the best: the
// value in memory, the stored number, and the values the update event delivered, which the fixture
// collects in order. The stored number can change behind the keeper's back, so several tests write
// it directly and then start the engine again or call Reset to have it read. The new-best flag is
// checked apart from the best itself, because a best taken over from the store must not count as
// one earned in this game.
class ScoreTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        progression::ScoreManager::HighscoreUpdated.Subscribe(this, [this](int v) { bests.push_back(v); });
    }
    void TearDown() override {
        // The event is static and the handler captures this fixture, so a handler left subscribed
        // would write into a destroyed vector in a later test.
        progression::ScoreManager::HighscoreUpdated.Unsubscribe(this);
        MainSceneTest::TearDown();
    }
    // The -1 default tells a missing key from a stored 0.
    int Stored() { return E().Preferences().GetInt("HIGHSCORE", -1); }
    std::vector<int> bests;
};

TEST_F(ScoreTest, ANewBestIsStoredOnlyOnceTheOldOneIsBeaten) {
    E().Preferences().SetInt("HIGHSCORE", 3);
    StartEngine(kSeed);
    ASSERT_EQ(Score()->HighScore(), 3);
    for (int hole = 1; hole <= 3; ++hole) GameRound()->AddScore(1);
    EXPECT_FALSE(Score()->HasNewHighScore()) << "equal to the best is no new best";
    EXPECT_EQ(Stored(), 3);
    EXPECT_TRUE(bests.empty());
    GameRound()->AddScore(1);
    EXPECT_EQ(Stored(), 4);
    EXPECT_TRUE(Score()->HasNewHighScore());
    GameRound()->AddScore(1);
    EXPECT_EQ(Stored(), 5);
    EXPECT_EQ(bests, (std::vector<int>{4, 5}));

    Score()->UpdateHighScore(5);
    Score()->UpdateHighScore(2);
    EXPECT_EQ(bests.size(), 2u);
}

TEST_F(ScoreTest, TheFirstHoleOnANewDeviceIsABest) {
    EXPECT_EQ(Score()->HighScore(), 0);
    GameRound()->AddScore(1);
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(Score()->HasNewHighScore());
}

TEST_F(ScoreTest, AReloadedSceneKeepsOneResetScoreKeeper) {
    progression::ScoreManager* first = Score();
    StartPlaying();
    GameRound()->AddScore(2);
    GM()->RestartGame(0.2f);
    E().RunSeconds(0.35f);
    EXPECT_EQ(Score(), first) << "the copy the scene brought removed itself";
    EXPECT_EQ(GameRound()->Score(), 0);
    EXPECT_EQ(Score()->HighScore(), 2);
    EXPECT_FALSE(Score()->HasNewHighScore());
}

// Two copies of the game on one data directory: the other one ends a game at 1000 while this one,
// which started when the best was 900, is still playing.
TEST_F(ScoreTest, ASecondCopyOfTheGameOnTheSameSaveNeverLowersTheBest) {
    E().Preferences().SetInt("HIGHSCORE", 900);
    Score()->Reset();
    ASSERT_EQ(Score()->HighScore(), 900);
    engine::PreferenceStore otherCopy(std::filesystem::path(E().Preferences().Path()).parent_path().string());
    ASSERT_TRUE(otherCopy.IsPersistent());
    otherCopy.SetIntMax("HIGHSCORE", 1000);

    GameRound()->AddScore(10);
    EXPECT_EQ(Score()->HighScore(), 1000) << "the next hole shows the better best of the other copy";
    GameRound()->AddScore(940);
    EXPECT_EQ(Stored(), 1000) << "950 does not replace it";
    EXPECT_FALSE(Score()->HasNewHighScore());
    GameRound()->AddScore(100);
    EXPECT_EQ(Stored(), 1050);
    EXPECT_TRUE(Score()->HasNewHighScore());
    EXPECT_EQ(bests, (std::vector<int>{1000, 1050}));

    // The other copy, still thinking 1000 is the best, reaches 1020.
    EXPECT_EQ(otherCopy.SetIntMax("HIGHSCORE", 1020), 1050);
    EXPECT_EQ(Stored(), 1050);

    // The other copy saves 1100 between this copy's read of the best and its write of 1060: the
    // write keeps the larger one inside the database, and this copy takes it on.
    otherCopy.SetIntMax("HIGHSCORE", 1100);
    Score()->UpdateHighScore(1060);
    EXPECT_EQ(Stored(), 1100);
    EXPECT_EQ(Score()->HighScore(), 1100);
}

// A best score an older build left as text is still the best: read as its number, never lowered.
TEST_F(ScoreTest, ABestStoredAsDigitsIsKept) {
    testing_support::Exec(E().Preferences().Database(), "INSERT INTO prefs VALUES ('HIGHSCORE', '50')");
    StartEngine(kSeed);
    EXPECT_EQ(Score()->HighScore(), 50);
    GameRound()->AddScore(1);
    EXPECT_FALSE(Score()->HasNewHighScore());
    EXPECT_EQ(Stored(), 50);
}

// The best score and the level goals each follow the round: one of them gone leaves the other.
TEST_F(ScoreTest, AHoleWithoutALevelManagerStillCountsTowardsTheBest) {
    GameRound()->AddScore(1);
    E().DestroyImmediate(E().FindObjectOfType<progression::MyLevelManager>()->gameObject());
    GameRound()->AddScore(1);
    EXPECT_EQ(GameRound()->Score(), 2);
    EXPECT_EQ(Stored(), 2);
}

}  // namespace
