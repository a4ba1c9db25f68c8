// The ghost: on the day's course with a best round kept, a see-through ball plays that round's
// shots of each hole beside the player's, from the hole's tee; it never changes the player's
// game (the same shots come to the same holes, strokes and ball path with it or without it);
// GHOSTS off, or no best yet, shows none; a race plays any replay's shots as the ghost.
#include "autoplay/autopilot.h"
#include "daily/daily_course.h"
#include "engine/store/preferences.h"
#include "engine/time/wall_clock.h"
#include "ghost/ghost_ball.h"
#include "ghost/ghost_switch.h"
#include "ghost/race.h"
#include "main_scene_fixture.h"
#include "progression/my_level_manager.h"
#include "replay/game_archive.h"
#include "replay/replay_text.h"

namespace {

class GhostTest : public MainSceneTest {
protected:
    void SetUp() override {
        engine::WallClock::fixedNow = engine::UtcInstant(2027, 1, 5, 12, 0);
        MainSceneTest::SetUp();
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::WallClock::fixedNow.reset();
        daily::ChosenCourse().reset();
    }

    static constexpr replay::Mode kToday{replay::ModeKind::Daily, 20270105};

    ghost::GhostBall* Ghost() { return E().FindObjectOfType<ghost::GhostBall>(); }

    void TapDaily() {
        Frames(2);
        TapWidget(Flow()->daily.button);
        ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 120));
    }

    // What the ghost did over a game.
    struct Seen {
        bool shown = false;
        float farthest = 0;  // from where it first stood
        std::size_t holesShown = 0;
        std::size_t lastHole = 0;
    };
    void Observe(Seen& seen, engine::Vec2& first) {
        ghost::GhostBall* g = Ghost();
        if (!g || !g->IsActiveAndEnabled() || !g->Shown()) return;
        if (!seen.shown) first = g->Position();
        const std::size_t hole = GameRound()->HoleStarts().size();
        if (!seen.shown || hole != seen.lastHole) ++seen.holesShown;
        seen.shown = true;
        seen.lastHole = hole;
        seen.farthest = std::max(seen.farthest, engine::Distance(first, g->Position()));
    }

    // The built-in player plays the round to its end.
    Seen PlayTheRound() {
        autoplay::AutopilotConfig config;
        config.seed = kSeed;
        config.skill = 0.2f;  // a game that ends soon
        config.stopAtGameOver = true;
        autoplay::Autopilot pilot(config);
        Seen seen;
        engine::Vec2 first{};
        for (int i = 0; i < 60000 && GM()->GetGameState() != game::GameState::GameOver && !pilot.Finished(); ++i) {
            pilot.BeforeFrame(E());
            Frames(1);
            Observe(seen, first);
        }
        EXPECT_EQ(GM()->GetGameState(), game::GameState::GameOver) << "the built-in player ended: " << static_cast<int>(pilot.Stats().end) << " after " << pilot.Stats().holesSunk << " holes";
        return seen;
    }

    // The round played again with these very shots, each struck on its step.
    Seen PlayTheShots(const replay::Replay& round) {
        Seen seen;
        engine::Vec2 first{};
        for (int i = 0; i < 120000 && GM()->GetGameState() != game::GameState::GameOver; ++i) {
            game::PlayerController* ball = Ball();
            const std::size_t next = GameRound()->Shots().size();
            ball->pointerShots = false;
            if (!ball->HasQueuedShot() && next < round.shots.size()) ball->QueueShot(round.shots[next]);
            // The continue as the game had it, as a watch takes it.
            if (GM()->GetGameState() == game::GameState::PreGameOver) {
                if (round.continueTaken && GameRound()->TakeContinueOffer()) {
                    GameRound()->TakeContinue();
                    GM()->ContinueGame();
                } else {
                    GM()->GameOverCompletely();
                }
            }
            Frames(1);
            Observe(seen, first);
        }
        EXPECT_EQ(GM()->GetGameState(), game::GameState::GameOver);
        return seen;
    }

    void PlayAgain() {
        Flow()->RestartGame();
        ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 120));
    }

    // The game just played came to the same end as `round`, hole for hole (and step for step,
    // unless one of them began from the start screen, where the ball has settled on its tee).
    static void ExpectSameGame(const replay::Replay& round, bool sameStart = true) {
        const replay::Replay& last = *replay::GameArchive::LastGame();
        EXPECT_EQ(last.seed, round.seed);
        EXPECT_EQ(last.result.holes, round.result.holes);
        EXPECT_EQ(last.result.strokes, round.result.strokes);
        if (sameStart) {
            EXPECT_EQ(last.result.fingerprint, round.result.fingerprint) << "the ball took another path";
        }
        EXPECT_EQ(last.holeStarts, round.holeStarts);
    }
};

TEST_F(GhostTest, TheBestRoundPlaysBesideThePlayerAndChangesNothing) {
    TapDaily();
    const Seen firstRound = PlayTheRound();
    EXPECT_FALSE(firstRound.shown) << "no best round yet: no ghost";
    const std::optional<replay::Replay> best = replay::GameArchive::Best(kToday);
    ASSERT_TRUE(best);
    ASSERT_GE(best->holeStarts.size(), static_cast<std::size_t>(daily::DailyCourse::kHoles));

    PlayAgain();
    EXPECT_TRUE(Ghost()->HasRival());
    const Seen withGhost = PlayTheShots(*best);
    EXPECT_TRUE(withGhost.shown);
    EXPECT_GT(withGhost.farthest, 2.0f) << "the ghost's shots move it";
    EXPECT_GE(withGhost.holesShown, static_cast<std::size_t>(daily::DailyCourse::kHoles)) << "a ghost on every hole";
    ExpectSameGame(*best);

    ghost::GhostSwitch::Set(false);
    EXPECT_EQ(E().Preferences().GetInt("GhostPreference", 1), 0);
    PlayAgain();
    const Seen switchedOff = PlayTheShots(*best);
    EXPECT_FALSE(switchedOff.shown) << "GHOSTS off";
    ExpectSameGame(*best);
}

// A race against a replay of the endless game: its seed, its shots as the ghost, whatever the
// switch says, and the same game to the bit as the race with no ghost at all; the games after
// it play without one.
TEST_F(GhostTest, ARaceIsPlayedOnTheRivalsCourseAgainstItsShots) {
    StartPlaying();
    PlayTheRound();
    const replay::Replay rival = *replay::GameArchive::LastGame();
    ASSERT_GE(rival.holeStarts.size(), 2u);
    ghost::GhostSwitch::Set(false);

    // Each race from a fresh start of the game, so that both begin alike.
    const std::string save = data_.Path();
    auto race = [&](bool withGhost) {
        StartEngine(kSeed, save);
        EXPECT_TRUE(ghost::StartRace(rival));
        EXPECT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 120));
        EXPECT_EQ(GameRound()->Seed(), rival.seed);
        EXPECT_TRUE(Ghost()->Racing());
        if (!withGhost) Ghost()->SetEnabled(false);
        const Seen seen = PlayTheShots(rival);
        EXPECT_EQ(seen.shown, withGhost);
        if (withGhost) {
            EXPECT_GE(seen.holesShown, 2u);
        }
        ExpectSameGame(rival, false);
        return *replay::GameArchive::LastGame();
    };
    const replay::Replay withGhost = race(true);
    race(false);
    ExpectSameGame(withGhost);

    PlayAgain();
    EXPECT_FALSE(Ghost()->HasRival()) << "an endless game has no ghost of its own";
}

// A level with a best kept: the next attempt has its ghost, which strikes the best's shots of
// the first hole from this attempt's tee.
TEST_F(GhostTest, ALevelsBestIsTheGhostOfItsNextAttempt) {
    StartPlaying();
    PlayTheRound();
    replay::Replay best = *replay::GameArchive::LastGame();
    best.mode = {replay::ModeKind::Level, 1};
    E().Preferences().SetString(replay::GameArchive::BestKey(best.mode), replay::ToText(best));

    E().FindObjectOfType<progression::MyLevelManager>()->PlayLevel(1);
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing && Ghost()->HasRival(); }, 120));
    EXPECT_EQ(replay::GameArchive::CurrentMode().kind, replay::ModeKind::Level);
    ASSERT_TRUE(RunUntil([&] { return Ghost()->Shown(); }, 600)) << "on the tee once the camera has arrived";
    const engine::Vec2 tee = Ghost()->Position();
    EXPECT_LT(engine::Distance(tee, Current()->playerStartPos.xy()), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return Ghost()->ShotsStruck() > 0; }, 3000));
    ASSERT_TRUE(RunUntil([&] { return engine::Distance(tee, Ghost()->Position()) > 1.0f; }, 300)) << "struck, it flies";
    EXPECT_EQ(GameRound()->Shots().size(), 0u) << "the player's ball was not struck";
}

TEST_F(GhostTest, ARaceRefusesADayOrLevelThatCannotBePlayedOrIsLocked) {
    replay::Replay rival;
    rival.mode = {replay::ModeKind::Level, 99};
    EXPECT_FALSE(ghost::StartRace(rival));
    rival.mode = {replay::ModeKind::Level, 2};
    EXPECT_FALSE(ghost::StartRace(rival)) << "level 2 is not open on a fresh save";
    rival.mode = {replay::ModeKind::Daily, 20271399};
    EXPECT_FALSE(ghost::StartRace(rival));
    EXPECT_FALSE(ghost::Race::Pending());
}

TEST_F(GhostTest, TheSwitchIsOnUntilTurnedOff) {
    EXPECT_TRUE(ghost::GhostSwitch::On());
    ghost::GhostSwitch::Set(false);
    EXPECT_FALSE(ghost::GhostSwitch::On());
    ghost::GhostSwitch::Set(true);
    EXPECT_EQ(E().Preferences().GetInt("GhostPreference", 0), 1);
}

}  // namespace
