// A game that loses the focus or goes to the background while it is played stops at the pause
// menu with its music paused; the music comes back when the menu goes. Anywhere else, or with
// the menu already open, losing the focus changes nothing.
#include <functional>

#include "sound/sound_manager.h"
#include "ui/played_game_fixture.h"

namespace {

using sound::PlayingState;

class FocusPauseTest : public PlayedGameTest {
protected:
    sound::SoundManager* Sounds() { return sound::SoundManager::Instance(); }
    bool MenuOpen() { return Flow()->pauseMenu->ActiveSelf(); }
    engine::GameObject* MenuButton(const char* name) {
        return Flow()->pauseMenu->transform.Find("Sheet")->Find(name)->gameObject();
    }
    // What the platform passes on when the window loses the focus or the app goes to the
    // background, seen by the next frame.
    void LoseFocus() {
        E().GetInput().LoseFocus();
        Frames(1);
    }
};

TEST_F(FocusPauseTest, LosingTheFocusPausesOnlyAGameInPlay) {
    struct Case {
        const char* where;
        std::function<void()> setUp;
        bool menuOpens;
        bool musicPauses;  // otherwise it stays as it was
    };
    auto play = [&] { StartPlaying(); };
    auto playWithMusicOff = [&] {
        StartPlaying();
        Sounds()->ToggleMusic();
    };
    auto menuAlreadyOpen = [&] {
        StartPlaying();
        TapWidget(Flow()->hud.pauseBtn);
    };
    auto continueOffer = [&] {
        StartPlaying();
        RunOutOfStrokes();
    };
    auto gameOver = [&] {
        StartPlaying();
        GameRound()->TakeContinueOffer();
        GM()->GameOver();
        WaitForGameOverScreen();
    };
    for (const Case& c : {
             Case{"in play", play, true, true},
             Case{"in play with the music switched off", playWithMusicOff, true, false},
             Case{"with the pause menu already open", menuAlreadyOpen, true, false},
             Case{"on the start screen", [] {}, false, false},
             Case{"during the continue offer", continueOffer, false, false},
             Case{"on the game-over screen", gameOver, false, false},
         }) {
        SCOPED_TRACE(c.where);
        StartEngine(kSeed);
        c.setUp();
        if (HasFatalFailure()) return;
        game::GameState state = GM()->GetGameState();
        PlayingState music = Sounds()->musicState;
        LoseFocus();
        EXPECT_EQ(MenuOpen(), c.menuOpens);
        EXPECT_EQ(engine::Time::timeScale, c.menuOpens ? 0 : 1);
        EXPECT_EQ(Sounds()->musicState, c.musicPauses ? PlayingState::Paused : music);
        EXPECT_EQ(GM()->GetGameState(), state);
        if (!MenuOpen()) continue;

        TapWidget(MenuButton("Resume"));
        EXPECT_FALSE(MenuOpen());
        EXPECT_EQ(engine::Time::timeScale, 1);
        EXPECT_EQ(Sounds()->musicState, music) << "the music as it was before the focus went";
        E().RunSeconds(0.5f);
        EXPECT_FALSE(MenuOpen()) << "one loss of the focus pauses once";
    }
}

// HOME from the menu the lost focus opened: on the start screen the music plays again, as it
// does after HOME from a menu the pause button opened.
TEST_F(FocusPauseTest, HomeFromThatMenuGivesTheMusicBack) {
    StartPlaying();
    ASSERT_EQ(Sounds()->musicState, PlayingState::Playing);
    LoseFocus();
    ASSERT_TRUE(MenuOpen());
    ASSERT_EQ(Sounds()->musicState, PlayingState::Paused);
    TapWidget(MenuButton("Home"));
    ASSERT_TRUE(RunFor([&] { return GM() && GM()->GetGameState() == game::GameState::Prepare; }, 1));
    Frames(1);
    EXPECT_EQ(Sounds()->musicState, PlayingState::Playing);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
