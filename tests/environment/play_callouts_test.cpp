// The callouts of play: OUT, the height marker of a ball above the view, and the celebration
// of a sunk hole.
#include "environment/play_callouts.h"

#include "course/course_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "environment/cup_burst.h"

namespace {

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
    Ball()->myRB->gravityScale = 0;
    Ball()->myRB->Body()->SetGravityScale(0);
    Ball()->transform().SetPosition({at.x, top + 12, 5});
    Frames(1);
    ASSERT_TRUE(callouts->heightMarker->gameObject()->ActiveSelf());
    EXPECT_EQ(callouts->heightText->GetText(), "12 m");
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

}  // namespace
