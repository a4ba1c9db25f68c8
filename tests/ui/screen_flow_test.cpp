// The screens follow the game: which widgets show on each screen, the texts, the settings
// panel, the pause menu and the back key, all driven by taps at screen pixels.
#include <map>
#include <string>

#include "ads/ad_displayer.h"
#include "engine/store/preferences.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "scenes/main_scene_fixture.h"
#include "services/alert_dialog.h"
#include "services/native_ui.h"
#include "ui/reward_ui_controller.h"
#include "services/service_host.h"
#include "sound/sound_manager.h"

namespace {

// Drives the main scene through its screens with taps, the back key and direct calls, then
// compares which widgets are active with an exact expected set. Visible takes a snapshot of the
// twelve watched elements by name, and ExpectShown fails on a missing element as well as on an
// extra one. Tests that need stored settings write the preferences first and start the engine
// again, so the new scene comes up with them. Widgets are looked up through Flow() at the time of
// use, since a restarted engine has its own.
class ScreenFlowTest : public MainSceneTest {
protected:
    ui::UIManager* Flow() { return E().FindObjectOfType<ui::UIManager>(); }
    // Which of the screen elements show, by their names in the table of screens.
    std::map<std::string, bool> Visible() {
        ui::UIManager* f = Flow();
        // An element that is absent counts as hidden. ActiveSelf looks at the object's own switch
        // and not at its parents, so a hidden parent does not change the result.
        auto on = [](engine::GameObject* o) { return o && o->ActiveSelf(); };
        return {{"header", on(f->hud.header)},
                {"title", on(f->start.title)},
                {"score", on(f->hud.score->gameObject())},
                {"newBestScore", on(f->gameOver.newBestScore)},
                {"playBtn", on(f->start.playBtn)},
                {"bgHome", on(f->start.bgHome)},
                {"restartBtn", on(f->gameOver.restartBtn)},
                {"menuButtons", on(f->menuButtons)},
                {"gameOverText", on(f->gameOver.gameOverText)},
                {"strokeBox", on(f->hud.strokeBox)},
                {"windBox", on(f->hud.windBox)},
                {"settingsUI", on(f->settings.panel)}};
    }
    // The list is the whole truth for the screen: an element left out of it must be hidden. The
    // names have to be spelled as the keys in Visible, because only those keys are compared.
    void ExpectShown(std::initializer_list<const char*> shown) {
        auto v = Visible();
        for (auto& [name, isShown] : v) {
            bool want = false;
            for (const char* s : shown) want = want || name == s;
            EXPECT_EQ(isShown, want) << name;
        }
    }
};

TEST_F(ScreenFlowTest, EachScreenShowsItsOwnWidgets) {
    ExpectShown({"header", "title", "playBtn", "bgHome", "menuButtons"});
    TapWidget(Flow()->menuButtons->transform.Find("SettingsButton")->gameObject());
    ExpectShown({"header", "title", "playBtn", "bgHome", "settingsUI"});
    TapWidget(Flow()->settings.panel->transform.Find("Sheet")->Find("Close")->gameObject());
    ExpectShown({"header", "title", "playBtn", "bgHome", "menuButtons"});

    StartPlaying();
    ExpectShown({"header", "score", "strokeBox", "windBox"});
    EXPECT_FALSE(Ball()->trackMouse) << "the play button's tap does not aim the ball";
    EXPECT_EQ(Flow()->hud.strokeRemainingText->GetText(), "5");

    // With the offer already used up, running out of strokes leads straight to GameOver. Otherwise
    // the game would stop in PreGameOver and wait for an answer.
    GameRound()->TakeContinueOffer();  // a game without the offer
    RunOutOfStrokes();
    ASSERT_EQ(GM()->GetGameState(), game::GameState::GameOver);
    double endedAt = engine::Time::time;
    ASSERT_TRUE(RunUntil([&] { return Flow()->gameOver.restartBtn->ActiveSelf(); }, 60));
    // The allowance is 1.5 / 30 = 0.05 s, because the button can only appear on a frame and so
    // rarely at exactly one second.
    EXPECT_NEAR(engine::Time::time - endedAt, 1.0, 1.5 / 30) << "one second after the end";
    ExpectShown({"header", "score", "restartBtn", "menuButtons", "gameOverText"});
    EXPECT_EQ(Flow()->hud.strokeRemainingText->GetText(), "0");

    TapWidget(Flow()->gameOver.restartBtn);
    // The first tap lands just after the button appears. These frames give a wrongly accepted
    // restart time to show itself before the state is checked.
    Frames(8);
    EXPECT_EQ(GM()->GetGameState(), game::GameState::GameOver) << "RESTART takes no tap the moment it shows";
    // Long enough for RESTART to start taking taps, so the same tap now works.
    E().RunSeconds(0.6f);
    TapWidget(Flow()->gameOver.restartBtn);
    E().RunSeconds(0.3f);
    EXPECT_EQ(GM()->GetGameState(), game::GameState::Playing) << "a restart goes straight into a game";
    ExpectShown({"header", "score", "strokeBox", "windBox"});
}

TEST_F(ScreenFlowTest, EachScreenOperationSetsItsRowsAndLeavesTheRest) {
    ui::UIManager* f = Flow();
    // Every element shown first, so that "unchanged" shows as shown; the settings are a panel,
    // opened through the screen stack.
    auto showAll = [&] {
        // The settings open before the loop because opening them hides the menu row, which the
        // loop then switches on again.
        f->ShowSettingsUI();
        for (engine::GameObject* o : {f->hud.header, f->start.title, f->hud.score->gameObject(), f->gameOver.newBestScore, f->start.playBtn, f->start.bgHome,
                                      f->gameOver.restartBtn, f->menuButtons, f->gameOver.gameOverText, f->hud.strokeBox, f->hud.windBox})
            o->SetActive(true);
    };
    showAll();
    f->Reset();
    // Reset turns off eleven of the twelve elements. RESTART is the one it leaves as it was, and
    // so it still shows.
    ExpectShown({"restartBtn"});
    EXPECT_TRUE(f->leaderboardBtn->ActiveSelf()) << "the service extras are on";
    showAll();
    f->ShowStartUI();
    // Only RESTART and the settings panel are turned off here. The badge and the game-over text
    // are still on merely because showAll left them so, which pins down that this call does not
    // touch them.
    ExpectShown({"header", "title", "score", "newBestScore", "playBtn", "bgHome", "menuButtons", "gameOverText",
                 "strokeBox", "windBox"});
    showAll();
    f->ShowGameUI();
    // The title, PLAY, the home background, the menu row and the game-over text go. RESTART and
    // the settings panel stay as they were, so hiding them is up to other calls.
    ExpectShown({"header", "score", "newBestScore", "restartBtn", "strokeBox", "windBox", "settingsUI"});
    showAll();
    f->ShowGameOverUI();
    ExpectShown({"header", "score", "restartBtn", "menuButtons", "gameOverText"});  // no new best here
    showAll();
    f->ShowSettingsUI();
    // Opening the settings hides the menu row and nothing else, and closing them below brings it
    // back.
    ExpectShown({"header", "title", "score", "newBestScore", "playBtn", "bgHome", "restartBtn", "gameOverText",
                 "strokeBox", "windBox", "settingsUI"});
    f->HideSettingsUI();
    EXPECT_FALSE(f->settings.panel->ActiveSelf());
    EXPECT_TRUE(f->menuButtons->ActiveSelf());
}

TEST_F(ScreenFlowTest, TheNewBestBadgeFollowsTheScoreKeeper) {
    for (bool best : {false, true}) {
        // Each case gets its own engine, so the point scored in one cannot affect the other.
        StartEngine(kSeed);
        StartPlaying();
        if (best) GameRound()->AddScore(1);
        GameRound()->TakeContinueOffer();
        GM()->GameOver();
        // Just past the one second that the game-over screen waits before it appears.
        E().RunSeconds(1.1f);
        EXPECT_EQ(Flow()->gameOver.newBestScore->ActiveSelf(), Score()->HasNewHighScore());
        // The line above ties the badge to the score keeper, and this one fixes the value itself,
        // so the two cannot agree on a wrong answer: no point means no badge, one point means a
        // badge.
        EXPECT_EQ(Flow()->gameOver.newBestScore->ActiveSelf(), best);
    }
}

TEST_F(ScreenFlowTest, TextsFollowTheGameAndEveryPointPops) {
    // Written before the restart so that the new engine comes up with a best of 7.
    E().Preferences().SetInt("HIGHSCORE", 7);
    StartEngine(kSeed);
    StartPlaying();
    Frames(1);
    EXPECT_EQ(Flow()->hud.bestScore->GetText(), "7");
    // Both points fall before the next frame. The text then shows the total of 2, yet the pop must
    // have been played twice, once for each point and not once for each frame.
    GameRound()->AddScore(1);
    GameRound()->AddScore(1);
    Frames(1);
    EXPECT_EQ(Flow()->hud.score->GetText(), "2");
    EXPECT_EQ(Flow()->hud.scoreAnimator->PlayCount("NewScore"), 2);
}

TEST_F(ScreenFlowTest, SettingsToggleFacesFromTheFirstFrame) {
    E().Preferences().SetInt("SoundPreference", 0);
    StartEngine(kSeed);
    TapWidget(Flow()->menuButtons->transform.Find("SettingsButton")->gameObject());
    EXPECT_TRUE(Flow()->settings.soundOffBtn->ActiveSelf());
    EXPECT_FALSE(Flow()->settings.soundOnBtn->ActiveSelf());
    // The button that shows tells the present state, and tapping it switches to the other: the
    // "off" face turns the sound on, and below, the "on" face turns the music off.
    TapWidget(Flow()->settings.soundOffBtn);
    Frames(1);
    EXPECT_TRUE(Flow()->settings.soundOnBtn->ActiveSelf());
    EXPECT_FALSE(sound::SoundManager::Instance()->IsSoundOff());
    TapWidget(Flow()->settings.musicOnBtn);
    Frames(1);
    EXPECT_TRUE(Flow()->settings.musicOffBtn->ActiveSelf());
    // The fallback of -1 tells a stored 0, music off, from a key that was never written.
    EXPECT_EQ(E().Preferences().GetInt("MusicPreference", -1), 0);
}

TEST_F(ScreenFlowTest, PauseButtonAndMenu) {
    StartPlaying();
    ASSERT_TRUE(Flow()->hud.pauseBtn->ActiveSelf());
    TapWidget(Flow()->hud.pauseBtn);
    EXPECT_TRUE(Flow()->pauseMenu->ActiveSelf());
    EXPECT_EQ(engine::Time::timeScale, 0);
    TapWidget(Flow()->pauseMenu->transform.Find("Sheet")->Find("Resume")->gameObject());
    EXPECT_EQ(engine::Time::timeScale, 1);
    // A game starts with five strokes, so five left means that neither tap reached the ball.
    EXPECT_EQ(GameRound()->Strokes(), 5) << "taps on the menu shot nothing";
    TapWidget(Flow()->hud.pauseBtn);
    TapWidget(Flow()->pauseMenu->transform.Find("Sheet")->Find("Home")->gameObject());
    Frames(2);
    EXPECT_EQ(GM()->GetGameState(), game::GameState::Prepare);
    // Going home has to undo the pause as well, or the start screen would come up with time
    // stopped.
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(ScreenFlowTest, TheBackKeyAsksBeforeLeaving) {
    E().GetInput().BackKey();
    Frames(2);
    ASSERT_TRUE(services::NativeUI::IsShowingAlert());
    const auto& words = services::ServiceHost::Get().Dialog().CurrentLayout();
    // Stops the test here if there is no title, since the next line reads its first line.
    ASSERT_FALSE(words.titleLines.empty());
    EXPECT_EQ(words.titleLines[0], "EXIT GAME") << "in capitals, like every screen of the game";
    E().GetInput().BackKey();  // backing out of the alert is its second button, "No"
    Frames(2);
    EXPECT_FALSE(services::NativeUI::IsShowingAlert());
    EXPECT_FALSE(E().QuitRequested());
    EXPECT_EQ(GM()->GetGameState(), game::GameState::Prepare) << "the game is as it was";
}

// Back steps out of the top-most panel first; only on the bare start screen does it offer to leave.
TEST_F(ScreenFlowTest, TheBackKeyClosesTheTopPanelBeforeAskingToLeave) {
    auto back = [&] {
        E().GetInput().BackKey();
        // The key is acted on while frames run, so the checks wait for two of them.
        Frames(2);
    };
    ui::UIManager* f = Flow();
    f->ShowSettingsUI();
    back();
    EXPECT_FALSE(f->settings.panel->ActiveSelf());
    EXPECT_TRUE(f->menuButtons->ActiveSelf());
    EXPECT_FALSE(services::NativeUI::IsShowingAlert()) << "no exit dialog on top of a panel";

    f->ShowRewardUI(50);
    back();
    EXPECT_TRUE(f->rewardUI->ActiveSelf()) << "the gift box cannot be closed mid-sequence";
    EXPECT_FALSE(services::NativeUI::IsShowingAlert()) << "the open screen takes the key";
    // The key that was refused above works once the sequence is over, so the test waits for that,
    // for at most 900 frames.
    ASSERT_TRUE(RunUntil([&] { return !f->RewardScreen()->IsRewarding(); }, 900));
    back();
    EXPECT_FALSE(f->rewardUI->ActiveSelf());
    EXPECT_FALSE(services::NativeUI::IsShowingAlert());

    StartPlaying();
    Flow()->TogglePause();
    ASSERT_EQ(engine::Time::timeScale, 0);
    back();
    EXPECT_FALSE(Flow()->pauseMenu->ActiveSelf());
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(services::NativeUI::IsShowingAlert());

    // The bare in-game screen: Back pauses the game, and Back again resumes it; it never offers
    // to leave in the middle of a game.
    back();
    EXPECT_TRUE(Flow()->IsPaused());
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FALSE(services::NativeUI::IsShowingAlert());
    back();
    EXPECT_FALSE(Flow()->IsPaused());
    EXPECT_EQ(GM()->GetGameState(), game::GameState::Playing);
    EXPECT_FALSE(services::NativeUI::IsShowingAlert());
}

// Two ways to turn the continue offer down, Back and NO THANKS: the game ends the usual way, the
// game-over screen follows, and Back there goes home without asking to leave.
TEST_F(ScreenFlowTest, TheContinueOfferIsTurnedDownByBackOrNoThanks) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "NO THANKS" : "Back");
        // The first case uses the engine from the set-up. The second starts a new one, so it does
        // not carry on from a game that has already been ended.
        if (byButton) StartEngine(kSeed);
        StartPlaying();
        // The offer has not been taken here, so running out of strokes stops in PreGameOver with
        // the offer on screen.
        RunOutOfStrokes();
        ASSERT_EQ(GM()->GetGameState(), game::GameState::PreGameOver);
        engine::GameObject* offer = ads::AdDisplayer::Instance()->rewardBtn;
        // ActiveInHierarchy also needs the parents to be active, which is what counts for a button
        // the player is to tap.
        ASSERT_TRUE(offer->ActiveInHierarchy());
        if (byButton) {
            engine::GameObject* noThanks = offer->transform.Find("NoThanks")->gameObject();
            ASSERT_TRUE(noThanks->ActiveInHierarchy());
            TapWidget(noThanks);
        } else {
            E().GetInput().BackKey();
        }
        Frames(2);
        EXPECT_EQ(GM()->GetGameState(), game::GameState::GameOver);
        EXPECT_FALSE(services::NativeUI::IsShowingAlert());
        EXPECT_FALSE(offer->ActiveSelf());
        EXPECT_EQ(GameRound()->Strokes(), 0) << "no strokes were given";
        ASSERT_TRUE(RunUntil([&] { return Flow()->gameOver.restartBtn->ActiveSelf(); }, 60)) << "the game-over screen follows";

        E().GetInput().BackKey();
        // The game manager is fetched anew on each try and may be null while the game goes home,
        // so it is tested before its state is read.
        ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Prepare; }, 60));
        Frames(1);
        EXPECT_TRUE(Flow()->start.playBtn->ActiveSelf()) << "Back on the game-over screen goes home";
        EXPECT_FALSE(services::NativeUI::IsShowingAlert());
    }
}

// CONTINUE and RESTART never share a spot, and the badge is clear of RESTART.
TEST_F(ScreenFlowTest, TheGameOverButtonsStandApart) {
    // The bounds are read on the start screen, where RESTART and the badge are hidden: the test
    // compares their places in the layout and needs no finished game.
    auto bounds = [](engine::GameObject* o) { return o->GetComponent<engine::ui::UIRect>()->ScreenBounds(); };
    auto overlap = [](auto a, auto b) {
        // The comparisons are strict, so boxes that only touch are apart: one from x 0 to 100 and
        // one starting at 100 give 100 < 100, which is false.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    auto restart = bounds(Flow()->gameOver.restartBtn);
    EXPECT_FALSE(overlap(restart, bounds(ads::AdDisplayer::Instance()->rewardBtn)));
    EXPECT_FALSE(overlap(restart, bounds(Flow()->gameOver.newBestScore)));
}

}  // namespace
