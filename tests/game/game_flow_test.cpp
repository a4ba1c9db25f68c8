// The game controller's state machine and flow, driven through the real Main scene.
#include <utility>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "scenes/main_scene_fixture.h"

using game::GameState;

namespace {

// Plays the main scene through starting, pausing, restarting, leaving and running out of strokes,
// and checks the state the game ends up in. The fixture records the state changes raised during a
// test, so a test can check which changes happened as well as the current state. Reloads and wind
// effects show only after frames have run, hence the short runs before the checks.
class GameFlowTest : public MainSceneTest {
protected:
    void SetUp() override {
        // Subscribed before the scene loads, so that a change raised while it starts would be
        // recorded too; the first test relies on this to show that the start is silent.
        game::GameManager::GameStateChanged.Subscribe(this, [this](GameState now, GameState old) {
            changes.emplace_back(now, old);
        });
        MainSceneTest::SetUp();
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        // The callback captures this fixture, so it must not stay subscribed once the fixture is
        // gone.
        game::GameManager::GameStateChanged.Unsubscribe(this);
    }
    std::vector<std::pair<GameState, GameState>> changes;
};

TEST_F(GameFlowTest, SceneStartsInPrepareSilentlyAndATapStartsPlaying) {
    EXPECT_EQ(GM()->GetGameState(), GameState::Prepare);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(Ball()->IsActiveAndEnabled());
    StartPlaying();
    ASSERT_GE(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(GameState::Playing, GameState::Prepare));
    EXPECT_TRUE(Ball()->IsActiveAndEnabled());
    // The tap that started the game did not aim the ball.
    EXPECT_FALSE(Ball()->trackMouse);

    GM()->SetGameState(GameState::Playing);
    EXPECT_EQ(changes.size(), 1u) << "the same state again raises nothing";
}

TEST_F(GameFlowTest, RestartReloadsAfterTheDelayStraightIntoPlaying) {
    StartPlaying();
    GameRound()->AddScore(2);
    // A reloaded controller has 3 here again, so 99 tells the old one from the new.
    GM()->rules.strokesPerSunkHole = 99;  // marks this scene's controller
    GM()->RestartGame(0.2f);
    E().RunSeconds(0.15f);  // not yet
    EXPECT_EQ(GM()->rules.strokesPerSunkHole, 99);
    E().RunSeconds(0.1f);
    ASSERT_NE(GM(), nullptr);
    EXPECT_EQ(GM()->rules.strokesPerSunkHole, 3) << "the scene was reloaded";
    EXPECT_EQ(GM()->GetGameState(), GameState::Playing) << "the start screen is skipped";
    EXPECT_EQ(GameRound()->Score(), 0);
    // The flag is static and outlives the scene, so the reload alone would not reset it.
    EXPECT_FALSE(game::GameManager::isRestart);
}

TEST_F(GameFlowTest, BackReloadsIntoThePrepareState) {
    StartPlaying();
    GM()->Back();
    Frames(2);
    EXPECT_EQ(GM()->GetGameState(), GameState::Prepare);
}

TEST_F(GameFlowTest, PauseStopsTimeAndTheBallWithoutAStateChange) {
    StartPlaying();
    Flow()->pauseMenu = E().CreateObject("PauseMenu");
    Flow()->pauseMenu->SetActive(false);  // closed, as the scene starts it
    size_t seen = changes.size();
    Flow()->TogglePause();
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FALSE(Ball()->IsActiveAndEnabled());
    Flow()->TogglePause();
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(Ball()->IsActiveAndEnabled());
    EXPECT_EQ(changes.size(), seen);

    Flow()->TogglePause();
    GM()->Back();  // leaving from the pause menu
    Frames(2);
    // The time scale is static as well: left at 0 by the pause, it would carry over into the
    // reloaded scene.
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(GameFlowTest, FallingParticlesFollowTheWind) {
    auto& v = GM()->fallingEffect->velocityOverLifetime;
    GameRound()->HoleWind().Set(3);
    Frames(1);
    // Equal bounds give the particles one sideways speed, the wind's with its sign turned: 3
    // becomes -3.
    EXPECT_FLOAT_EQ(v.x.constantMin, -3);
    EXPECT_FLOAT_EQ(v.x.constantMax, -3);
    EXPECT_FLOAT_EQ(v.y.constantMin, -20);
    EXPECT_FLOAT_EQ(v.y.constantMax, 5);
    GameRound()->HoleWind().Set(0);
    Frames(1);
    EXPECT_FLOAT_EQ(v.x.constantMax, 0);
    EXPECT_FLOAT_EQ(v.y.constantMin, -20);
    // Calm lowers only the upper bound, from 5 to -10, so no particle is given an upward speed.
    EXPECT_FLOAT_EQ(v.y.constantMax, -10);
}

TEST_F(GameFlowTest, OutOfStrokesOffersOneContinueThenEnds) {
    StartPlaying();
    EXPECT_TRUE(GameRound()->ContinueOfferOpen()) << "a started game allows one continue";
    RunOutOfStrokes();
    EXPECT_EQ(GM()->GetGameState(), GameState::PreGameOver);

    // A continue: five strokes from where the ball lies.
    EXPECT_FALSE(GameRound()->ContinueOfferOpen()) << "the offer has been made";
    GameRound()->TakeContinue();
    GM()->SetGameState(GameState::Playing);
    // The same call led to PreGameOver the first time; with the offer used up it now ends the
    // game.
    RunOutOfStrokes();
    EXPECT_EQ(GM()->GetGameState(), GameState::GameOver);
    EXPECT_FALSE(Ball()->IsActiveAndEnabled());
}

TEST_F(GameFlowTest, WithoutAnOfferTheGameEndsAtOnce) {
    StartPlaying();
    GameRound()->TakeContinueOffer();  // as after a continue
    RunOutOfStrokes();
    EXPECT_EQ(GM()->GetGameState(), GameState::GameOver);
    // The last change comes straight from Playing, with no PreGameOver in between.
    EXPECT_EQ(changes.back(), std::make_pair(GameState::GameOver, GameState::Playing));
}

}  // namespace
