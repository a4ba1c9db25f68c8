// The ball: a drag becomes a force, a stroke and a sound; refused releases; the death report.
#include "engine/audio/audio.h"
#include "engine/render/trail_renderer.h"
#include "environment/power_meter.h"
#include "scenes/main_scene_fixture.h"
#include "sound/sound_manager.h"

namespace {

class BallTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        StartPlaying();
        WaitForRest();
        game::PlayerController::PlayerDied.Subscribe(this, [this] { ++deaths; });
    }
    void TearDown() override {
        game::PlayerController::PlayerDied.Unsubscribe(this);
        MainSceneTest::TearDown();
    }
    engine::Rigidbody2D* Body() { return Ball()->myRB; }
    // World length of a drag between two view pixels.
    float WorldLength(engine::Vec2 a, engine::Vec2 b) {
        engine::Camera* cam = engine::Camera::Main();
        return engine::Distance(cam->ScreenToWorldPoint({a.x, a.y, 0}), cam->ScreenToWorldPoint({b.x, b.y, 0}));
    }
    int deaths = 0;
};

TEST_F(BallTest, ADragShootsAwayFromItWithForceProportionalToItsLength) {
    engine::Vec2 from{300, 500}, to{200, 420};  // pulled back down-left: the shot goes up-right
    float L = WorldLength(from, to);
    auto& input = E().GetInput();
    input.PointerDown(from);
    Frames(1);
    input.PointerMove(to);
    Frames(2);
    EXPECT_TRUE(Ball()->arrow->ActiveSelf()) << "the arrow shows while aiming";
    int oneShotsBefore = sound::SoundManager::Instance()->sfxSource->OneShotsStarted();
    engine::Vec2 before = Body()->AppliedForceTotal();
    const int stepsBefore = E().Physics().StepCount();
    input.PointerUp(to);
    Frames(1);
    engine::Vec2 applied = Body()->AppliedForceTotal() - before;
    EXPECT_NEAR(applied.Length(), 200 * L, 0.5f);
    EXPECT_GT(applied.x, 0);
    EXPECT_GT(applied.y, 0);
    EXPECT_NEAR(applied.y / applied.x, 80.0f / 100.0f, 0.01f);
    EXPECT_EQ(GameRound()->Strokes(), 4);
    EXPECT_FALSE(Ball()->arrow->ActiveSelf());
    EXPECT_EQ(sound::SoundManager::Instance()->sfxSource->OneShotsStarted(), oneShotsBefore + 1) << "hit plays";
    // The round keeps the shot as it was struck: the force pushed along its direction.
    ASSERT_EQ(GameRound()->Shots().size(), 1u);
    const game::Shot& shot = GameRound()->Shots()[0];
    EXPECT_NEAR(shot.direction.Length(), 1, 1e-5f);
    EXPECT_NEAR(shot.force, applied.Length(), 1e-3f);
    EXPECT_NEAR(shot.direction.x * shot.force, applied.x, 1e-3f);
    EXPECT_GE(shot.releaseStep, static_cast<std::uint64_t>(stepsBefore));
    EXPECT_LE(shot.releaseStep, static_cast<std::uint64_t>(E().Physics().StepCount()));
}

// A drag is measured against the view, not in pixels: the same share of the view gives the same
// shot in a small window, a large one and on a phone's screen.
TEST_F(BallTest, TheSameDragGivesTheSameShotAtAnyWindowSize) {
    auto& input = E().GetInput();
    std::vector<engine::Vec2> forces;
    for (float scale : {1.0f, 2.0f, 0.75f}) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        E().SetScreenSize(static_cast<int>(540 * scale), static_cast<int>(960 * scale));
        Frames(1);
        engine::Vec2 from = engine::Vec2{300, 500} * scale, to = engine::Vec2{200, 420} * scale;
        input.PointerDown(from);
        Frames(1);
        input.PointerMove(to);
        Frames(2);
        ASSERT_TRUE(Ball()->IsAiming());
        forces.push_back(Ball()->AimForce());
        input.PointerUp(from);  // back at the press: no shot
        Frames(1);
    }
    EXPECT_EQ(GameRound()->Strokes(), 5);
    for (engine::Vec2 f : forces) {
        EXPECT_NEAR(f.x, forces[0].x, 0.02f);
        EXPECT_NEAR(f.y, forces[0].y, 0.02f);
    }
    // And shot for real in the last window: the round keeps the same force.
    Drag(engine::Vec2{300, 500} * 0.75f, engine::Vec2{200, 420} * 0.75f);
    ASSERT_EQ(GameRound()->Shots().size(), 1u);
    EXPECT_NEAR(GameRound()->Shots()[0].force, forces[0].Length(), 0.05f);
}

// The force has a cap: a drag longer than def.maxDrag shoots as hard as the cap, the arrow and
// the power meter stop growing there, and shorter drags keep their share of it.
TEST_F(BallTest, TheForceStopsAtTheCapAndThePowerMeterShowsItsShare) {
    auto* meter = E().FindObjectOfType<environment::PowerMeter>();
    ASSERT_NE(meter, nullptr);
    auto& input = E().GetInput();
    const float cap = Ball()->def.force * Ball()->def.maxDrag;
    const engine::Vec2 press{400, 700};
    struct Case {
        float dragShare;  // of the cap
        float power;      // the meter's fill
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{0.9f, 0.9f}, Case{1.2f, 1}, Case{1.9f, 1}}) {
        SCOPED_TRACE("a drag of " + std::to_string(c.dragShare) + " of the cap");
        // Down and to the left, along the view's diagonal, as long as asked in world units.
        const float pixels = c.dragShare * Ball()->def.maxDrag * static_cast<float>(E().ScreenHeight()) /
                             engine::Camera::Main()->ViewHeight();
        engine::Vec2 to = press - engine::Vec2{0.6f, 0.8f} * pixels;
        input.PointerDown(press);
        Frames(1);
        input.PointerMove(to);
        Frames(2);
        ASSERT_TRUE(meter->Showing());
        EXPECT_NEAR(meter->Fill(), c.power, 0.01f);
        EXPECT_NEAR(Ball()->AimForce().Length(), cap * std::min(c.dragShare, 1.0f), cap * 0.01f);
        EXPECT_LE(Ball()->arrow->transform.Find("Body")->localScale.x, Ball()->def.maxDrag + 1e-3f);
        input.PointerUp(press);
        Frames(1);
        EXPECT_FALSE(meter->Showing());
    }
    // The longest drag the view allows still shoots with the cap's force.
    Drag(press, {2, 2});
    ASSERT_EQ(GameRound()->Shots().size(), 1u);
    EXPECT_NEAR(GameRound()->Shots()[0].force, cap, 0.05f);
}

TEST_F(BallTest, AReleaseWhileRollingIsRefused) {
    Drag({300, 500}, {240, 470});
    ASSERT_EQ(GameRound()->Strokes(), 4);
    E().RunSeconds(0.1f);  // the shot's force has gone into a physics step
    ASSERT_FALSE(Ball()->canDrag);
    engine::Vec2 before = Body()->AppliedForceTotal();
    Drag({300, 500}, {200, 450});
    EXPECT_EQ(GameRound()->Strokes(), 4);
    engine::Vec2 pushed = Body()->AppliedForceTotal() - before;
    // Only the wind touched the ball in the air.
    EXPECT_NEAR(pushed.y, 0, 1e-4f);
}

TEST_F(BallTest, WindPushesOnlyWhileAirborne) {
    GameRound()->HoleWind().Set(2);
    engine::Vec2 before = Body()->AppliedForceTotal();
    Frames(10);
    EXPECT_NEAR((Body()->AppliedForceTotal() - before).Length(), 0, 1e-5f) << "resting on the ground";
    Drag({300, 500}, {200, 400});
    Frames(2);
    ASSERT_FALSE(Ball()->isGrounded);
    // Counted with the force still waiting for the next physics step: at a frame rate above the
    // physics rate, some frames run no step.
    before = Body()->AppliedForceTotal() + Body()->PendingForce();
    E().RunSeconds(0.2f);
    ASSERT_FALSE(Ball()->isGrounded) << "still in the air";
    engine::Vec2 wind = Body()->AppliedForceTotal() + Body()->PendingForce() - before;
    // The push is tuned per frame at 30 frames a second and follows the frames' length, so a
    // fifth of a second pushes as hard at any frame rate: six frames' worth of 2.
    EXPECT_NEAR(wind.x, -2 * 6, 1e-3f);
    EXPECT_NEAR(wind.y, 0, 1e-5f);
}

TEST_F(BallTest, DeathIsReportedOnceAboutASecondAfterTheLastStrokeRests) {
    GameRound()->SetStrokes(1);
    Drag({300, 500}, {220, 470});  // a shot that rolls for longer than half a second
    ASSERT_EQ(GameRound()->Strokes(), 0);
    ASSERT_TRUE(RunUntil([&] { return !Ball()->canDrag; }, 30)) << "the rest test sees it move";
    ASSERT_TRUE(RunUntil([&] { return Ball()->canDrag; }, 900));
    double restedAt = engine::Time::time;
    ASSERT_TRUE(RunUntil([&] { return deaths > 0; }, 120));
    double delay = engine::Time::time - restedAt;
    EXPECT_GE(delay, 0.95);
    EXPECT_LE(delay, 1.3);
    Frames(90);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(GameRound()->OutOfStrokesReported());
}

// A quick tap right after a shot is no shot: the release aims from where the pointer let go,
// never from the last drag.
TEST_F(BallTest, AQuickTapAfterAShotShootsNothing) {
    Drag({300, 500}, {200, 420});
    ASSERT_EQ(GameRound()->Strokes(), 4);
    WaitForRest();
    auto& input = E().GetInput();
    engine::Vec2 before = Body()->AppliedForceTotal();
    input.PointerDown({400, 300});
    input.PointerUp({400, 300});  // pressed and released within one frame
    Frames(1);
    EXPECT_EQ(GameRound()->Strokes(), 4);
    EXPECT_NEAR((Body()->AppliedForceTotal() - before).Length(), 0, 1e-4f);
}

// A release inside the dead zone around the press (15 pixels of a 960-pixel view) costs
// nothing and plays nothing; dragging back into it cancels the aim.
TEST_F(BallTest, AReleaseNearThePressIsNoShot) {
    ASSERT_NEAR(game::PlayerController::DeadZonePixels(), 15, 1e-4f);
    auto* sfx = sound::SoundManager::Instance()->sfxSource;
    struct Case {
        engine::Vec2 to;
        bool shoots;
    };
    for (Case c : {Case{{300, 500}, false}, Case{{310, 500}, false}, Case{{300, 486}, false}, Case{{300, 470}, true}}) {
        SCOPED_TRACE(c.to.y);
        int strokes = GameRound()->Strokes(), plays = sfx->OneShotsStarted();
        Drag({300, 500}, c.to);
        EXPECT_EQ(GameRound()->Strokes(), strokes - (c.shoots ? 1 : 0));
        EXPECT_EQ(sfx->OneShotsStarted(), plays + (c.shoots ? 1 : 0));
        EXPECT_FALSE(Ball()->arrow->ActiveSelf());
        WaitForRest();
    }
    // Out and back in: the arrow goes, and the release shoots nothing.
    auto& input = E().GetInput();
    input.PointerDown({300, 500});
    Frames(1);
    input.PointerMove({200, 420});
    Frames(2);
    EXPECT_TRUE(Ball()->arrow->ActiveSelf());
    input.PointerMove({305, 495});
    Frames(2);
    EXPECT_FALSE(Ball()->arrow->ActiveSelf()) << "back in the dead zone: no aim";
    int strokes = GameRound()->Strokes();
    input.PointerUp({305, 495});
    Frames(1);
    EXPECT_EQ(GameRound()->Strokes(), strokes);
}

// A second release straight after a shot, before any rest test has run, takes no stroke.
TEST_F(BallTest, ASecondReleaseWhileTheBallFliesTakesNoStroke) {
    Drag({300, 500}, {200, 420}, 1);
    ASSERT_EQ(GameRound()->Strokes(), 4);
    EXPECT_FALSE(Ball()->canDrag) << "a shot clears the at-rest flag at once";
    Drag({300, 500}, {200, 420}, 1);
    EXPECT_EQ(GameRound()->Strokes(), 4);
}

// The trail keeps its configured time however the pause menu falls; a move to a tee cuts it.
TEST_F(BallTest, TheTrailKeepsItsTimeAndIsCutByAMoveToATee) {
    auto* trail = Ball()->trailRender;
    const float configured = trail->time;
    ASSERT_GT(configured, 0);
    Ball()->DisableTrail();  // as when the ball is put back on the tee
    ASSERT_EQ(trail->time, 0);
    Flow()->TogglePause();  // open and close in the short window
    Flow()->TogglePause();
    Frames(60);
    EXPECT_FLOAT_EQ(trail->time, configured);

    Drag({300, 500}, {200, 420});
    Frames(20);
    Current()->GetPlayerPosition(Current()->Vertices()[0], Current()->Vertices()[1]);
    EXPECT_EQ(trail->PointCount(), 0) << "no ribbon from where the ball was to the tee";
}

TEST_F(BallTest, ALeftoverPressFromTheTravelShootsNothing) {
    Follow()->isMoving = true;
    auto& input = E().GetInput();
    input.PointerDown({300, 500});
    E().RunSeconds(0.4f);  // a rest test sees the press held during the travel
    Follow()->isMoving = false;
    input.PointerMove({200, 420});
    E().RunSeconds(0.27f);
    input.PointerUp({200, 420});
    Frames(1);
    EXPECT_EQ(GameRound()->Strokes(), 5);
    Drag({300, 500}, {200, 420});
    EXPECT_EQ(GameRound()->Strokes(), 4) << "the next press aims normally";
}

}  // namespace

namespace {

// The rest test on its own: a ball with no gravity far from the world's origin, moved exactly
// as fast as the test says, in a world of nothing but the game controller and the ball.
class RestTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.RegisterScene("Rest", [] {
            auto& e = engine::Engine::Get();
            e.CreateObject("GameManager")->AddComponent<game::GameManager>();
            engine::GameObject* ball = e.CreateObject("Ball");
            ball->transform.SetPosition({300, 40, 5});
            ball->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
            ball->AddComponent<engine::CircleCollider2D>();
            ball->AddComponent<game::PlayerController>();
        });
        engine_.LoadScene("Rest");
        engine_.RunFrames(2);
        ball_ = engine_.FindObjectOfType<game::PlayerController>();
        body_ = ball_->gameObject()->GetComponent<engine::Rigidbody2D>();
    }
    // Moves the ball along x at `speed` for `seconds`; whether it counted as at rest at the end.
    bool MoveFor(float speed, float seconds) {
        int frames = static_cast<int>(seconds * 30);
        for (int i = 0; i < frames; ++i) {
            body_->SetVelocity({speed, 0});
            engine_.RunFrames(1);
        }
        return ball_->canDrag;
    }
    engine::Engine engine_{engine::Engine::Options{}};
    game::PlayerController* ball_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
};

// A ball that friction leaves creeping at a constant crawl still comes to rest for the game
// within a second and a bit, so shots are allowed again; a ball rolling for real does not.
TEST_F(RestTest, ACreepingBallCountsAsAtRestARollingOneDoesNot) {
    ASSERT_FALSE(MoveFor(3, 1)) << "moving for real";
    EXPECT_TRUE(MoveFor(0.0118f, 1.5f)) << "a crawl, as seen on a course that stalled";
    EXPECT_FALSE(MoveFor(3, 0.5f));
    EXPECT_FALSE(MoveFor(0.2f, 3)) << "rolling slowly is still rolling";
    EXPECT_FALSE(MoveFor(0.0118f, 0.5f)) << "a creep counts only after it has lasted";
}

}  // namespace
