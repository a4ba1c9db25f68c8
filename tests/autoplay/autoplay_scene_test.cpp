// The built-in player on the real Main scene, headless: it sinks holes through the pointer alone,
// a seed always gives the same run, what its scratch world foresees is what the game does, and
// it starts the next game when one is over.
#include "autoplay/autopilot.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/store/preferences.h"
#include "rating/rating_requester.h"
#include "scenes/main_scene_fixture.h"
#include "services/review_prompt.h"
#include "services/service_host.h"

namespace {

using autoplay::Autopilot;
using autoplay::AutopilotConfig;
using autoplay::AutopilotStats;

class AutoplayTest : public MainSceneTest {
protected:
    // Runs the player until it is finished or `maxFrames` have run; `eachFrame` looks on after
    // every frame.
    void Run(Autopilot& pilot, int maxFrames, const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            pilot.BeforeFrame(E());
            if (pilot.Finished()) return;
            Frames(1);
            if (eachFrame) eachFrame();
        }
    }
    static AutopilotConfig Config(float skill, int holes) {
        AutopilotConfig c;
        c.seed = kSeed;
        c.skill = skill;
        c.holes = holes;
        c.stopAtGameOver = true;
        return c;
    }
};

TEST_F(AutoplayTest, SinksHolesThroughThePointer) {
    Autopilot pilot(Config(1, 2));
    Run(pilot, 4000);
    ASSERT_TRUE(pilot.Finished());
    EXPECT_EQ(pilot.Stats().end, AutopilotStats::End::Holes);
    EXPECT_EQ(pilot.Stats().holesSunk, 2);
    EXPECT_EQ(GameRound()->Score(), 2);
    EXPECT_GE(pilot.Stats().strokes, 1);
    EXPECT_EQ(pilot.Stats().refusedShots, 0);
    EXPECT_EQ(pilot.Stats().games, 1);
    // Every stroke the player counted was one the ball's budget paid for.
    EXPECT_EQ(GameRound()->Strokes(), GM()->rules.startStrokes + 2 * GM()->rules.strokesPerSunkHole - pilot.Stats().strokes);
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameRun) {
    struct Result {
        int holes, strokes;
        uint64_t frames;
        engine::Vec3 ball;
    };
    auto play = [&] {
        StartEngine(kSeed);
        Autopilot pilot(Config(0.9f, 3));
        Run(pilot, 6000);
        return Result{pilot.Stats().holesSunk, pilot.Stats().strokes, engine::Time::frameCount, BallPos()};
    };
    Result a = play(), b = play();
    EXPECT_GT(a.strokes, 0);
    EXPECT_EQ(a.holes, b.holes);
    EXPECT_EQ(a.strokes, b.strokes);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.ball, b.ball);
}

TEST_F(AutoplayTest, TheScratchWorldForeseesWhatTheGameDoes) {
    // An unsteady hand, so that some shots miss and come to rest out on the course.
    Autopilot pilot(Config(0.7f, 0));
    int compared = 0, sunk = 0, scoreAtShot = 0;
    bool shotBefore = false;
    autoplay::ShotChoice previous;
    for (int i = 0; i < 8000 && compared < 6; ++i) {
        pilot.BeforeFrame(E());
        if (pilot.Finished()) break;
        // At each press the last shot has come to rest: is it where the trial said?
        if (E().GetInput().RawButtonDown() && GM()->GetGameState() == game::GameState::Playing) {
            if (shotBefore) {
                const autoplay::ShotOutcome& p = previous.predicted;
                if (p.sunk) {
                    EXPECT_EQ(GameRound()->Score(), scoreAtShot + 1) << "shot " << compared;
                    ++sunk;
                } else {
                    EXPECT_NEAR(BallPos().x, p.rest.x, 0.05f) << "shot " << compared;
                    EXPECT_NEAR(BallPos().y, p.rest.y, 0.05f) << "shot " << compared;
                }
                ++compared;
            }
            previous = pilot.LastChoice();
            scoreAtShot = GameRound()->Score();
            shotBefore = true;
        }
        Frames(1);
    }
    EXPECT_GE(compared, 3);
    EXPECT_LT(sunk, compared);  // some shots missed, so rest positions were compared
}

// A ball that always comes back to where it was shot from (held there, with strokes to spare):
// such shots are no progress, each one is varied, and the no-progress guard ends the run.
TEST_F(AutoplayTest, ShotsThatEndWhereTheyStartedAreNoProgress) {
    Autopilot pilot(Config(1, 0));
    std::optional<engine::Vec3> tee;
    std::vector<float> angles;
    for (int i = 0; i < 20000 && !pilot.Finished(); ++i) {
        const int strokes = pilot.Stats().strokes;
        pilot.BeforeFrame(E());
        if (pilot.Stats().strokes != strokes) angles.push_back(pilot.LastChoice().angle);  // the shot just played
        Frames(1);
        // Held from the first frame of play on (the ball of a scene just loaded has not started yet).
        if (GM()->GetGameState() != game::GameState::Playing || !Ball()->myRB) continue;
        if (!tee) tee = BallPos();
        Ball()->transform().SetPosition(*tee);
        Ball()->myRB->SetVelocity({0, 0});
        if (GameRound()->Strokes() < 100) GameRound()->SetStrokes(1000);
    }
    EXPECT_EQ(pilot.Stats().end, AutopilotStats::End::Stalled);
    EXPECT_EQ(pilot.Stats().holesSunk, 0);
    EXPECT_EQ(pilot.Stats().refusedShots, 0) << pilot.Stats().strokes << " strokes, " << angles.size();
    ASSERT_GE(angles.size(), 3u);
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_NE(angles[i], angles[i - 1]) << "shot " << i << " repeated";
}

TEST_F(AutoplayTest, AGameThatIsOverIsFollowedByTheNext) {
    AutopilotConfig c = Config(0, 0);  // random shots lose quickly
    c.stopAtGameOver = false;
    Autopilot pilot(c);
    for (int i = 0; i < 8000 && pilot.Stats().games < 2; ++i) {
        pilot.BeforeFrame(E());
        Frames(1);
    }
    EXPECT_EQ(pilot.Stats().games, 2);
    EXPECT_GE(pilot.Stats().strokes, GM()->rules.startStrokes);
    EXPECT_EQ(GM()->GetGameState(), game::GameState::Playing);
    EXPECT_FALSE(pilot.Finished());
}

}  // namespace

namespace {

// The store's rating prompt after a good game (past the first three) covers the course; the
// player answers "Later" and plays on instead of standing still before it.
TEST_F(AutoplayTest, TheRatingPromptIsAnsweredAndPlayGoesOn) {
    AutopilotConfig c = Config(0, 0);
    c.stopAtGameOver = false;
    Autopilot pilot(c);
    E().Preferences().SetInt(rating::RatingRequester::GAMES_PLAYED_PPK, 3);
    bool prompted = false;
    int boosted = -1;  // the last game made a new best
    for (int i = 0; i < 20000 && pilot.Stats().games < 4 && !pilot.Finished(); ++i) {
        pilot.BeforeFrame(E());
        Frames(1);
        // Random shots seldom sink a hole: every game is made a new best as it starts.
        if (GM() && GM()->GetGameState() == game::GameState::Playing && boosted != pilot.Stats().games) {
            boosted = pilot.Stats().games;
            game::Round::ScoreCounted.Raise(Score()->HighScore() + 1);
        }
        prompted = prompted || services::ServiceHost::Get().Review().IsOpen();
    }
    EXPECT_TRUE(prompted);
    EXPECT_EQ(pilot.Stats().games, 4);
    EXPECT_EQ(pilot.Stats().end, AutopilotStats::End::Running);
}

}  // namespace
