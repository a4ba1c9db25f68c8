// The callouts of play: OUT, the height marker of a ball above the view, and the celebration
// of a sunk hole.
#include "environment/play_callouts.h"

#include "camera/camera_controller.h"
#include "course/course_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "environment/cup_burst.h"
#include "game/layers.h"
#include "sound/sound_manager.h"

namespace {

// Puts the ball where a callout should react (past the side of the view, above its top, in the
// hole) and reads the labels, texts and marker that PlayCallouts owns. SetUp starts play and waits
// for rest, so the tests begin with a still ball. The first two tests place the ball through its
// transform, while the last one shoots with real drags, because the number of strokes decides
// whether a hole in one is shown.
class CalloutsTest : public CourseTest {
protected:
    void SetUp() override {
        CourseTest::SetUp();
        StartPlaying();
        WaitForRest();
        callouts = E().FindObjectOfType<environment::PlayCallouts>();
        ASSERT_NE(callouts, nullptr);
    }
    environment::PlayCallouts* callouts = nullptr;
};

TEST_F(CalloutsTest, OutShowsUntilTheBallIsBackOnTheTee) {
    // Viewport coordinates run from 0 to 1, so this is the right edge at mid height, and the ball
    // goes half a unit beyond it.
    engine::Vec3 edge = engine::Camera::Main()->ViewportToWorldPoint({1, 0.5f, 0});
    Ball()->transform().SetPosition({edge.x + 0.5f, edge.y, 5});
    Frames(1);
    EXPECT_TRUE(callouts->outLabel->ActiveSelf());
    E().RunSeconds(course::PlaneGen::kOutSeconds + 0.1f);
    EXPECT_FALSE(callouts->outLabel->ActiveSelf());
    EXPECT_LT(engine::Distance(BallPos(), Gen2()->playerStartPos), 0.35f);
}

TEST_F(CalloutsTest, ABallAboveTheViewIsMarkedAtTheTopWithItsHeight) {
    engine::Camera* cam = engine::Camera::Main();
    float top = cam->ViewportToWorldPoint({0.5f, 1, 0}).y;
    engine::Vec3 at = cam->ViewportToWorldPoint({0.75f, 1, 0});
    // Gravity goes off in the component and in the physics body, so the ball hangs at the height
    // the text is checked against.
    Ball()->myRB->gravityScale = 0;
    Ball()->myRB->Body()->SetGravityScale(0);
    Ball()->transform().SetPosition({at.x, top + 12, 5});
    Frames(1);
    ASSERT_TRUE(callouts->heightMarker->gameObject()->ActiveSelf());
    EXPECT_EQ(callouts->heightText->GetText(), "12 m");
    // 0.75 across the view is 0.25 right of its middle, which gives 0.25 * 540 = 135.
    EXPECT_NEAR(callouts->heightMarker->offset.x, 0.25f * 540, 1) << "above the ball, at the top edge";
    Ball()->transform().SetPosition({at.x, top - 5, 5});
    Frames(1);
    EXPECT_FALSE(callouts->heightMarker->gameObject()->ActiveSelf()) << "in view again";
}

TEST_F(CalloutsTest, ASunkHoleIsCelebrated) {
    Drag({280, 500}, {262, 492});  // one shot on this hole
    WaitForRest();
    DropIntoHole();
    ASSERT_TRUE(RunUntil([&] { return GameRound()->Score() == 1; }, 120));
    EXPECT_TRUE(callouts->holeInOneLabel->ActiveSelf()) << "one shot: a hole in one";
    EXPECT_TRUE(callouts->bonusLabel->ActiveSelf());
    EXPECT_EQ(callouts->bonusText->GetText(), "+3");
    EXPECT_TRUE(callouts->burst->Playing());
    E().RunSeconds(2);
    EXPECT_FALSE(callouts->holeInOneLabel->ActiveSelf());
    EXPECT_FALSE(callouts->burst->Playing());

    // The next hole sunk with two shots: strokes earned, but no hole in one.
    WaitForRest();
    Drag({280, 500}, {262, 492});
    WaitForRest();
    Drag({280, 500}, {262, 492});
    WaitForRest();
    DropIntoHole();
    ASSERT_TRUE(RunUntil([&] { return GameRound()->Score() == 2; }, 300));
    EXPECT_FALSE(callouts->holeInOneLabel->ActiveSelf());
    EXPECT_TRUE(callouts->bonusLabel->ActiveSelf());
}

// The sink answers within a few frames of the ball dropping across the hole line, while it still
// falls: the sound, the strokes earned flying from the cup to the counter, the confetti out of
// the cup and the camera's shake; the cup and the flag stay where they were.
TEST_F(CalloutsTest, TheSinkAnswersAsTheBallDropsAcrossTheHoleLine) {
    course::PlaneGen* hole = Current();
    const engine::Vec3 cup = hole->WorldPoint(hole->middlePoint);
    const engine::Vec3 flag = GM()->holeCheckPoint->transform.Position();
    auto* shake = engine::Camera::Main()->gameObject()->GetComponent<camera::CameraController>();
    ASSERT_NE(shake, nullptr);
    sound::SoundManager* sounds = sound::SoundManager::Instance();
    const int winsBefore = sounds->win.simultaneousPlayCount;
    Ball()->transform().SetPosition({cup.x, cup.y + 2, 5});
    Ball()->myRB->SetVelocity({0, -4});
    // The frame the ball's lowest point first goes below the line across the cup.
    const float radius = 0.3f;
    ASSERT_TRUE(RunUntil([&] { return BallPos().y - radius < hole->w.y; }, 60));
    int frames = 0;
    while (GameRound()->Score() == 0 && frames < 3) {
        Frames(1);
        ++frames;
    }
    EXPECT_LE(frames, 3) << "within a few frames of the crossing";
    EXPECT_GT(Ball()->myRB->Velocity().Length(), 0.5f) << "while the ball still falls, not once it rests";
    EXPECT_EQ(GameRound()->Score(), 1);
    EXPECT_GT(sounds->win.simultaneousPlayCount, winsBefore) << "the sink's sound";
    EXPECT_TRUE(callouts->bonusLabel->ActiveSelf()) << "the strokes earned";
    EXPECT_TRUE(callouts->burst->Playing()) << "the confetti";
    EXPECT_GT(shake->currentShakeDuration, 0) << "the camera's shake";
    EXPECT_EQ(GM()->holeCheckPoint->transform.Position(), flag) << "the flag stays";
    // The "+3" starts above the cup and flies to the strokes counter.
    auto* bonus = callouts->bonusLabel->GetComponent<engine::ui::UIRect>();
    const engine::Vec2 started = bonus->offset;
    E().RunSeconds(callouts->bonusFlightSeconds * 0.5f);
    const engine::Vec2 halfway = bonus->offset;
    const engine::Vec2 target = callouts->strokeCounter;
    EXPECT_LT(engine::Distance(halfway, target), engine::Distance(started, target)) << "on its way";
    E().RunSeconds(callouts->bonusFlightSeconds * 0.5f + 0.1f);
    EXPECT_FALSE(callouts->bonusLabel->ActiveSelf()) << "arrived: part of the count";
    // The cup is still there for the confetti to come out of.
    EXPECT_TRUE(hole->Sinking());
    EXPECT_FALSE(E().Physics().OverlapCircle({cup.x, cup.y + 1}, 0.1f, game::kGroundLayer.Mask())) << "the cup is open";
}

}  // namespace
