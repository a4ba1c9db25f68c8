// A long headless autoplay over a fresh data directory: a hundred holes and more with the ball
// always a number, never inside the course, and the best score stored as the best game's score.
#include <cmath>

#include "autoplay/autopilot.h"
#include "autoplay/live_game.h"
#include "engine/store/preferences.h"
#include "progression/my_level_manager.h"
#include "scenes/main_scene_fixture.h"

namespace {

TEST_F(MainSceneTest, AutoplaySoakOfAHundredHoles) {
    autoplay::AutopilotConfig config;
    config.seed = kSeed;
    config.holes = 100;
    config.stopAtGameOver = false;  // a lost game is followed by the next, and the run goes on
    autoplay::Autopilot pilot(config);

    constexpr float kTolerance = 0.05f;  // the physics lets a resting ball sink in this far
    int bestScore = 0, framesChecked = 0, framesOverCourse = 0, badFrames = 0;
    for (int frame = 0; frame < 200000 && !pilot.Finished(); ++frame) {
        pilot.BeforeFrame(E());
        if (pilot.Finished()) break;
        Frames(1);
        ++framesChecked;
        if (Score()) bestScore = std::max(bestScore, GameRound()->Score());

        engine::Vec3 p = BallPos();
        engine::Vec2 v = Ball()->gameObject()->GetComponent<engine::Rigidbody2D>()->Velocity();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) || !std::isfinite(v.y)) {
            ADD_FAILURE() << "the ball is not a number at frame " << frame;
            break;
        }
        float surface = 0;
        if (!autoplay::SurfaceHeightAt(*Current(), p.x, surface)) continue;
        ++framesOverCourse;
        if (p.y < surface - kTolerance && ++badFrames <= 5)
            ADD_FAILURE() << "the ball is inside the course at frame " << frame << ": (" << p.x << ", " << p.y
                          << ") with the surface at " << surface;
    }

    EXPECT_EQ(pilot.Stats().end, autoplay::AutopilotStats::End::Holes) << "after " << framesChecked << " frames";
    EXPECT_GE(pilot.Stats().holesSunk, 100);
    EXPECT_EQ(pilot.Stats().refusedShots, 0);  // it only ever lets go when the game takes the shot
    EXPECT_GT(framesOverCourse, framesChecked / 2);
    EXPECT_EQ(badFrames, 0);
    EXPECT_GE(bestScore, 1);
    EXPECT_EQ(E().Preferences().GetInt(progression::ScoreManager::HIGHSCORE, -1), bestScore);
}

}  // namespace

// Seeds whose games once stalled: a ball creeping for ever on a slope kept every shot refused.
TEST_F(MainSceneTest, CreepingBallsDoNotStallTheGame) {
    constexpr uint64_t kCreepSeed = 534726350;
    StartEngine(kCreepSeed);
    autoplay::AutopilotConfig config;
    config.seed = kCreepSeed;
    config.skill = 0.5f;
    config.holes = 200;
    config.stopAtGameOver = true;
    autoplay::Autopilot pilot(config);
    for (int frame = 0; frame < 400000 && !pilot.Finished(); ++frame) {
        pilot.BeforeFrame(E());
        if (!pilot.Finished()) Frames(1);
    }
    EXPECT_NE(pilot.Stats().end, autoplay::AutopilotStats::End::Stalled) << "after " << pilot.Stats().holesSunk << " holes";
    EXPECT_TRUE(pilot.Finished());
}

// Seeds whose games once stalled on the rugged hills of a level chosen earlier (the endless game
// wears the stored level's world): the built-in player waited on a ball the game's rest test kept
// letting go and taking back, and counted the shots a dip rolled back, however many strokes they
// cost, as no progress at all, until it called the game stuck; or the game itself never let a
// ball rolling on just faster than a creep be shot, which a person could not play on either.
TEST_F(MainSceneTest, BallsThatCreepOrRollBackIntoADipDoNotStallTheBuiltInPlayer) {
    struct Case {
        uint64_t seed;
        float skill;
        int holes;  // a few past the hole where it stalled
        const char* what;
    };
    const Case cases[] = {
        {88000281, 0.44f, 10, "a ball creeping down a gentle slope, shootable one moment and not the next"},
        {75000242, 0.52f, 18, "a dip the ball creeps back into for a minute after each shot"},
        {44000149, 0.42f, 24, "a dip every shot rolls back into"},
        {68000221, 0.45f, 90, "a slow roll down a long slope, just faster than a creep, for minutes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir save;
        StartEngine(c.seed, save.Path());
        E().Preferences().SetInt(progression::MyLevelManager::SELECTED_LEVEL, 1);
        E().Preferences().Flush();
        StartEngine(c.seed, save.Path());
        autoplay::AutopilotConfig config;
        config.seed = c.seed;
        config.skill = c.skill;
        config.holes = c.holes;
        config.stopAtGameOver = true;
        autoplay::Autopilot pilot(config);
        for (int frame = 0; frame < 400000 && !pilot.Finished(); ++frame) {
            pilot.BeforeFrame(E());
            if (!pilot.Finished()) Frames(1);
        }
        EXPECT_TRUE(pilot.Finished());
        EXPECT_NE(pilot.Stats().end, autoplay::AutopilotStats::End::Stalled) << "after " << pilot.Stats().holesSunk << " holes";
    }
}
