// The screen stack: panels open on top of each other, Back closes the newest first (each in its
// own way), popping a panel closes those above it, and a bare screen has nothing to close.
#include "ui/screen_stack.h"

#include "engine/time/time.h"
#include "progression/my_level_manager.h"
#include "services/native_ui.h"
#include "scenes/main_scene_fixture.h"

namespace {

class ScreenStackTest : public MainSceneTest {
protected:
    ui::ScreenStack* Screens() { return Flow()->screens; }
    bool Shown(const engine::GameObject* o) { return o && o->ActiveSelf(); }
};

TEST_F(ScreenStackTest, BackClosesTheNewestPanelFirstEachInItsOwnWay) {
    Flow()->ShowSettingsUI();
    Flow()->ContactUs();
    ASSERT_EQ(Screens()->Top(), Flow()->contact.panel);
    ASSERT_FALSE(Shown(Flow()->menuButtons));

    EXPECT_TRUE(Screens()->Back());
    EXPECT_FALSE(Shown(Flow()->contact.panel));
    EXPECT_TRUE(Shown(Flow()->settings.panel));
    EXPECT_TRUE(Screens()->Back());
    EXPECT_FALSE(Shown(Flow()->settings.panel));
    EXPECT_TRUE(Shown(Flow()->menuButtons)) << "closing the settings gives the menu row back";
    EXPECT_FALSE(Screens()->Back()) << "a bare screen: nothing to close";
}

TEST_F(ScreenStackTest, PoppingAPanelClosesThoseAboveItAndPushingTwiceKeepsOne) {
    Flow()->OpenWorlds();
    Flow()->OpenWorld(2);
    Flow()->OpenWorlds();  // already open: stays under the world's levels
    EXPECT_EQ(Screens()->Top(), Flow()->levels.world2);
    Flow()->CloseWorlds();
    for (engine::GameObject* panel : {Flow()->levels.worlds, Flow()->levels.world2}) EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(Screens()->Top(), nullptr);
}

TEST_F(ScreenStackTest, ThePauseMenuStopsTimeAndBackLetsItRunAgain) {
    StartPlaying();
    Flow()->TogglePause();
    ASSERT_TRUE(Flow()->IsPaused());
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FALSE(Ball()->IsActiveAndEnabled());
    EXPECT_TRUE(Screens()->Back());
    EXPECT_FALSE(Shown(Flow()->pauseMenu));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(Ball()->IsActiveAndEnabled());
}

// The mission-complete panel is a panel like the others: it opens through the stack when the
// goal is reached, and Back closes it rather than asking to leave under it.
TEST_F(ScreenStackTest, TheMissionCompletePanelOpensOnTheGoalAndBackClosesIt) {
    StartPlaying();
    E().FindObjectOfType<progression::MyLevelManager>()->LevelSelection(1);  // one hole to sink
    GameRound()->AddScore(1);
    E().RunSeconds(ui::UIManager::kMissionCompleteDelay + 0.1f);  // after the hole's celebration
    ASSERT_EQ(Screens()->Top(), Flow()->levels.missionComplete);
    EXPECT_TRUE(Shown(Flow()->levels.missionComplete));
    E().GetInput().BackKey();
    Frames(1);
    EXPECT_FALSE(Shown(Flow()->levels.missionComplete));
    EXPECT_FALSE(services::NativeUI::IsShowingAlert()) << "no question to leave";
}

}  // namespace
