// What the heads-up display tells in play beyond the score: a level's goal and progress, and
// "NEW BEST!" the moment the best is beaten.
#include "engine/ui/text.h"
#include "progression/my_level_manager.h"
#include "scenes/main_scene_fixture.h"
#include "ui/level_progress.h"
#include "ui/new_best_callout.h"

namespace {

// Checks what the display tells during a running game, by raising the score through the round
// object and reading back the goal pill, its text and the best-score callout. The level tests run
// a frame or two after each change before they read the pill. The callout is read straight after
// the point instead, because it has to show within the same call.
class PlayProgressTest : public MainSceneTest {
protected:
    ui::LevelProgress* Progress() { return E().FindObjectOfType<ui::LevelProgress>(); }
    ui::NewBestCallout* NewBest() { return E().FindObjectOfType<ui::NewBestCallout>(); }
    static bool Shown(const engine::GameObject* o) { return o && o->ActiveSelf(); }
};

TEST_F(PlayProgressTest, ALevelShowsItsGoalAndProgressTheEndlessGameShowsNone) {
    ASSERT_NE(Progress(), nullptr);
    EXPECT_FALSE(Shown(Progress()->pill)) << "not on the start screen";
    StartPlaying();
    Frames(2);
    EXPECT_FALSE(Shown(Progress()->pill)) << "the endless game has no goal";
    E().FindObjectOfType<progression::MyLevelManager>()->LevelSelection(7);  // three holes
    Frames(1);
    ASSERT_TRUE(Shown(Progress()->pill));
    EXPECT_EQ(Progress()->text->GetText(), "0 / 3 HOLES");
    GameRound()->AddScore(1);
    GameRound()->AddScore(1);
    Frames(1);
    EXPECT_EQ(Progress()->text->GetText(), "2 / 3 HOLES");
    const struct {
        int holes, goal;
        const char* caption;
    } cases[] = {{0, 1, "0 / 1 HOLE"}, {5, 5, "5 / 5 HOLES"}, {7, 5, "5 / 5 HOLES"}};
    // Caption is checked alone for its edges: a goal of 1 takes the singular HOLE, and holes
    // beyond the goal are capped, so 7 of 5 reads 5 / 5.
    for (const auto& c : cases) EXPECT_EQ(ui::LevelProgress::Caption(c.holes, c.goal), c.caption);
}

TEST_F(PlayProgressTest, NewBestShowsInPlayTheMomentTheBestIsBeatenOnceAGame) {
    // With the best at 2, the points below reach 1, 2 and 3, and only the third beats it.
    progression::ScoreManager::Instance()->UpdateHighScore(2);
    StartPlaying();
    Frames(1);
    ASSERT_NE(NewBest(), nullptr);
    GameRound()->AddScore(1);
    GameRound()->AddScore(1);
    EXPECT_FALSE(NewBest()->Showing()) << "level with the best is not beyond it";
    GameRound()->AddScore(1);
    EXPECT_TRUE(NewBest()->Showing()) << "at once, in play";
    EXPECT_EQ(GM()->GetGameState(), game::GameState::Playing);
    E().RunSeconds(NewBest()->seconds + 0.1f);
    EXPECT_FALSE(NewBest()->Showing());
    GameRound()->AddScore(1);
    EXPECT_FALSE(NewBest()->Showing()) << "once a game";
}

TEST_F(PlayProgressTest, AFirstGameHasNoBestToBeat) {
    // No best is set first, unlike in the test above.
    StartPlaying();
    Frames(1);
    GameRound()->AddScore(1);
    EXPECT_FALSE(NewBest()->Showing());
}

}  // namespace
