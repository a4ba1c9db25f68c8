// WATCH on the game-over screen plays the game that just ended from its first shot, shot for
// shot, at 1x, 2x or 4x or skipped to its end, with REPLAY on the display, and BACK leaves it
// for the start screen; nothing a watched game does counts. WATCH BEST plays the best game kept.
#include <string>

#include "autoplay/autopilot.h"
#include "engine/store/preferences.h"
#include "main_scene_fixture.h"
#include "progression/coin_manager.h"
#include "replay/game_archive.h"
#include "replay/watch.h"
#include "sharing/screenshot_sharer.h"
#include "ui/share_ui_controller.h"

namespace {

class WatchTest : public MainSceneTest {
protected:
    static constexpr int kWindowFrameMs[] = {16, 17, 17, 16, 33, 17, 16, 50, 17};

    void TearDown() override {
        if (replay::Watch::Active()) replay::Watch::Leave();
        MainSceneTest::TearDown();
        game::Round::watching = false;
    }

    replay::WatchDriver* Driver() { return E().FindObjectOfType<replay::WatchDriver>(); }

    // The built-in player plays one game to its end, and the game-over screen shows.
    // jitter: a window's clock, whole milliseconds from frame to frame, rather than the steady one.
    void PlayOneGame(float skill, bool jitter = false) {
        autoplay::AutopilotConfig config;
        config.seed = kSeed;
        config.skill = skill;
        config.stopAtGameOver = true;
        autoplay::Autopilot pilot(config);
        for (int i = 0; i < 80000 && GM()->GetGameState() != game::GameState::GameOver; ++i) {
            pilot.BeforeFrame(E());
            if (jitter) E().Frame(static_cast<float>(kWindowFrameMs[i % std::size(kWindowFrameMs)]) / 1000.0f);
            else Frames(1);
        }
        ASSERT_EQ(GM()->GetGameState(), game::GameState::GameOver);
        ASSERT_TRUE(RunUntil([&] { return Driver()->watchButton->ActiveInHierarchy(); }, 200));
    }

    // Frames drawn as the platform draws them: each runs the engine's frames per draw.
    bool DrawUntil(const std::function<bool()>& done, int maxDraws = 40000) {
        for (int i = 0; i < maxDraws && !done(); ++i) E().RunFrames(std::max(1, E().framesPerDraw));
        return done();
    }

    bool Shown(const char* name) {
        const engine::Transform* t = Driver()->controls->transform.Find(name);
        return t && t->gameObject()->ActiveInHierarchy();
    }
};

TEST_F(WatchTest, WatchPlaysTheGameJustEndedShotForShotAndNothingOfItCounts) {
    PlayOneGame(0.3f);
    const replay::Replay played = *replay::GameArchive::LastGame();
    ASSERT_GT(played.shots.size(), 5u);
    const int best = Score()->HighScore();
    const int coins = progression::CoinManager::Instance()->Coins();
    const int games = E().Preferences().GetInt("TARVO_GAMES_PLAYED", 0);

    TapWidget(Driver()->watchButton);
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 60));
    EXPECT_TRUE(game::Round::watching);
    EXPECT_EQ(GameRound()->Seed(), played.seed);
    EXPECT_TRUE(Shown("ReplayTag")) << "the display says REPLAY";
    EXPECT_FALSE(Shown("EndNote"));
    ASSERT_TRUE(DrawUntil([&] { return Driver()->Finished(); }));
    EXPECT_TRUE(Shown("EndNote"));
    EXPECT_FALSE(Shown("Skip"));

    ASSERT_EQ(GameRound()->Shots().size(), played.shots.size());
    for (std::size_t i = 0; i < played.shots.size(); ++i) {
        const game::Shot& a = GameRound()->Shots()[i];
        const game::Shot& b = played.shots[i];
        EXPECT_EQ(a.releaseStep, b.releaseStep) << "shot " << i;
        EXPECT_EQ(a.force, b.force) << "shot " << i;
    }
    EXPECT_EQ(GameRound()->Score(), static_cast<int>(played.result.holes)) << "the same game, hole for hole";
    EXPECT_FALSE(Flow()->gameOver.gameOverText->ActiveSelf()) << "the watch keeps its own controls at the end";
    EXPECT_EQ(Score()->HighScore(), best);
    EXPECT_EQ(progression::CoinManager::Instance()->Coins(), coins) << "a watched game's coins were paid when it was played";
    EXPECT_EQ(E().Preferences().GetInt("TARVO_GAMES_PLAYED", 0), games);
    EXPECT_EQ(replay::GameArchive::LastGame()->seed, played.seed) << "a watched game is kept nowhere";

    TapWidget(Driver()->controls->transform.Find("Back")->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Flow() && Flow()->start.playBtn->ActiveInHierarchy(); }, 60));
    EXPECT_FALSE(game::Round::watching);
    EXPECT_FALSE(Driver()->controls->ActiveSelf());
    EXPECT_EQ(GM()->GetGameState(), game::GameState::Prepare);
}

TEST_F(WatchTest, TheSpeedsAndSkipPlayTheSameGame) {
    PlayOneGame(0.3f);
    const replay::Replay played = *replay::GameArchive::LastGame();
    struct Case {
        const char* button;
        int framesPerDraw;
    };
    for (const Case c : {Case{"Speed2", 2}, Case{"Speed4", 4}, Case{"Skip", replay::Watch::kSkipFrames}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(replay::Watch::Begin(played));
        ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 60));
        Frames(2);
        TapWidget(Driver()->controls->transform.Find(c.button)->gameObject());
        EXPECT_EQ(E().framesPerDraw, c.framesPerDraw);
        ASSERT_TRUE(DrawUntil([&] { return Driver()->Finished(); }, 40000 / c.framesPerDraw + 100));
        EXPECT_EQ(E().framesPerDraw, 1) << "the end of the watch draws every frame again";
        EXPECT_EQ(GameRound()->Shots().size(), played.shots.size());
        EXPECT_EQ(GameRound()->Score(), static_cast<int>(played.result.holes));
    }
}

// A game played on a window's uneven clock is watched on the steady one: the same game still.
TEST_F(WatchTest, AGameOnAnUnevenClockIsWatchedAsItWasPlayed) {
    PlayOneGame(0.3f, true);
    const replay::Replay played = *replay::GameArchive::LastGame();
    ASSERT_TRUE(replay::Watch::Begin(played));
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 60));
    ASSERT_TRUE(DrawUntil([&] { return Driver()->Finished(); }));
    EXPECT_EQ(GameRound()->Shots().size(), played.shots.size());
    EXPECT_EQ(GameRound()->Score(), static_cast<int>(played.result.holes));
}

TEST_F(WatchTest, WatchBestPlaysTheBestGameKept) {
    PlayOneGame(0.3f);
    const replay::Replay first = *replay::GameArchive::LastGame();
    ASSERT_TRUE(Driver()->watchBestButton->ActiveInHierarchy()) << "the first game with a hole is the best so far";
    const std::optional<replay::Replay> kept = replay::GameArchive::Best({});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->shots.size(), first.shots.size());

    // A worse game does not take its place.
    Flow()->RestartGame();
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 120));
    PlayOneGame(0.0f);
    const replay::Replay second = *replay::GameArchive::LastGame();
    if (second.result.holes < first.result.holes) {
        EXPECT_EQ(replay::GameArchive::Best({})->shots.size(), first.shots.size());
    }
    TapWidget(Driver()->watchBestButton);
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 60));
    EXPECT_EQ(GameRound()->Seed(), replay::GameArchive::Best({})->seed);
}

// SAVE REPLAY writes the game's .fairway file beside the picture; dropped on the window, it is
// watched; a dropped file that is no replay is said in the log and changes nothing.
TEST_F(WatchTest, SaveReplayWritesTheFileAndADroppedOneIsWatched) {
    PlayOneGame(0.3f);
    const replay::Replay played = *replay::GameArchive::LastGame();
    testing_support::TempDir shared;
    sharing::ScreenshotSharer::Instance()->saveFolder = shared.Path();
    Flow()->share.controller->Opened();
    Flow()->share.controller->SaveReplay();
    const std::string saved = Flow()->share.controller->LastSaved();
    ASSERT_NE(saved.find(".fairway"), std::string::npos) << saved;
    EXPECT_EQ(saved.rfind(shared.Path(), 0), 0u) << saved;
    const replay::DecodeResult read = replay::ReadReplayFile(saved);
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(replay::Encode(*read.replay), replay::Encode(played));

    const std::string junk = shared.File("junk.fairway");
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("not a replay", f);
    std::fclose(f);
    E().GetInput().FileDropped(junk);
    Frames(3);
    EXPECT_FALSE(replay::Watch::Active());
    EXPECT_TRUE(E().LogContains("cannot play"));

    E().GetInput().FileDropped(saved);
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing && replay::Watch::Active(); }, 60));
    EXPECT_EQ(GameRound()->Seed(), played.seed);
}

}  // namespace
