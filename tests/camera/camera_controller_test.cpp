// The camera's effects: the critically damped follow, the snap, the shake and the blur switch.
#include "camera/camera_controller.h"

#include <cmath>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/world_blur.h"
#include "scenes/main_scene_fixture.h"

using engine::Vec3;

namespace {

TEST(SmoothDampTest, MatchesTheSpringWorkedByHand) {
    // smoothTime 1, frames of 0.1 s from 0 towards 10: w = 2, x = 0.2,
    // k = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008).
    Vec3 v{};
    // Worked on from there: the offset is -10 and the speed term (0 + 2 * -10) * 0.1 = -2, so p =
    // 10 - 12k = 0.1726 and v = 2 * 2 * k = 3.2758.
    Vec3 p = engine::SmoothDamp({0, 0, 0}, {10, 0, 0}, v, 1, 0.1f);
    EXPECT_NEAR(p.x, 0.17263406f, 1e-5f);
    EXPECT_NEAR(v.x, 3.27578865f, 1e-5f);
    // The second step takes the v the first one left behind; starting from 0 again would give a
    // smaller move.
    p = engine::SmoothDamp(p, {10, 0, 0}, v, 1, 0.1f);
    EXPECT_NEAR(p.x, 0.61055765f, 1e-5f);
    EXPECT_NEAR(v.x, 5.36539563f, 1e-5f);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
}

TEST(SmoothDampTest, NeverPassesTheGoalAndZeroTimeLandsAtOnce) {
    struct Case {
        float smoothTime, dt;
    };
    // The steps of 0.5 s and 0.3 s are 5 and 30 times their smoothTime, where a plain spring step
    // would overshoot.
    for (Case c : {Case{0, 1.0f / 60}, Case{0.1f, 1.0f / 60}, Case{0.1f, 0.5f}, Case{2, 1.0f / 30}, Case{0.01f, 0.3f}}) {
        SCOPED_TRACE(c.smoothTime);
        Vec3 goal{3, -4, 1}, p{-7, 6, 0}, v{};
        // 3000 steps give even the slowest case, 2 s at 30 steps a second, 100 s to arrive.
        for (int i = 0; i < 3000; ++i) {
            Vec3 before = p;
            p = engine::SmoothDamp(p, goal, v, c.smoothTime, c.dt);
            // The product turns positive only when p lies beyond the goal as seen from the last
            // position; landing exactly on it gives 0 and passes.
            ASSERT_LE(engine::Dot(goal - before, p - goal), 0.0f) << "passed the goal at step " << i;
        }
        EXPECT_NEAR(engine::Distance(p, goal), 0, 1e-4f);
    }
    Vec3 v{};
    Vec3 p = engine::SmoothDamp({0, 0, 0}, {10, 0, 0}, v, 0, 1.0f / 60);
    // With 0.0001 the spring's x is 333, and about 0.0004 of the 10 units is left, hence the
    // tolerance.
    EXPECT_NEAR(p.x, 10, 1e-3f) << "smoothTime 0 acts as 0.0001: on the goal after one frame";
}

class CameraControllerTest : public MainSceneTest {
protected:
    camera::CameraController* Effects() {
        return engine::Camera::Main()->gameObject()->GetComponent<camera::CameraController>();
    }
};

TEST_F(CameraControllerTest, AShakeEndsExactlyWhereItBegan) {
    StartPlaying();
    camera::CameraController* fx = Effects();
    engine::Transform& cam = fx->transform();
    Vec3 before = cam.localPosition;
    fx->ShakeCamera();
    bool moved = false;
    // The cap of 60 frames makes a shake that never stops fail below instead of hanging the test.
    for (int i = 0; i < 60 && fx->RunningCoroutines() > 0; ++i) {
        // Measured from the resting place each frame, so offsets that pile up from frame to frame
        // would be caught.
        ASSERT_LE(engine::Distance(cam.localPosition, before), fx->shakeAmount + 1e-5f);
        moved = moved || cam.localPosition != before;
        Frames(1);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(fx->RunningCoroutines(), 0) << "0.1 / 0.3 of a second";
    EXPECT_EQ(cam.localPosition, before);

    fx->shakeDuration = 0;
    fx->ShakeCamera();
    // No frame runs between the call and this check, so the shake has to finish inside ShakeCamera
    // itself.
    EXPECT_EQ(fx->RunningCoroutines(), 0) << "no budget: back in its first step";
    EXPECT_EQ(cam.localPosition, before);
}

TEST_F(CameraControllerTest, ASunkHoleShakesTheCameraWhileTheMountGlides) {
    StartPlaying();
    camera::CameraController* fx = Effects();
    WaitForRest();
    engine::Vec3 bottom = Current()->WorldPoint(Current()->middlePoint);
    Ball()->transform().SetPosition({bottom.x, bottom.y + 0.31f, 5});
    Ball()->myRB->SetVelocity({0, 0});
    ASSERT_TRUE(RunUntil([&] { return fx->RunningCoroutines() > 0; }, 120)) << "no shake";
    ASSERT_TRUE(RunUntil([&] { return fx->RunningCoroutines() == 0; }, 60));
    // The glide moves the parent mount, so the local position must be zero again even if the mount
    // is still travelling.
    EXPECT_EQ(fx->transform().localPosition, (Vec3{0, 0, 0})) << "back on the mount";
}

TEST_F(CameraControllerTest, TheFollowRunsOnlyInPlayAndTheSnapAlways) {
    engine::GameObject* target = E().CreateObject("Target");
    target->transform.localPosition = {5, 5, 0};
    engine::GameObject* rig = E().CreateObject("Follower");
    rig->transform.localPosition = {1, 2, -10};
    auto* follow = rig->AddComponent<camera::CameraController>();
    follow->playerTransform = &target->transform;
    follow->gameController = GM();
    // This frame records the offset, rig minus target: (1 - 5, 2 - 5, -10 - 0). It has to run
    // before the target moves.
    Frames(1);
    EXPECT_EQ(follow->originalDistance, (Vec3{-4, -3, -10}));
    target->transform.SetPosition({15, 5, 0});
    Frames(10);
    EXPECT_EQ(rig->transform.Position(), (Vec3{1, 2, -10})) << "the start screen: not in play";
    follow->FixPosition();
    // The target at (15, 5, 0) plus the offset (-4, -3, -10).
    EXPECT_EQ(rig->transform.Position(), (Vec3{11, 2, -10}));

    StartPlaying();
    // Moved only once play has begun, so the follow starts from x = 11 with its goal at 25 - 4 =
    // 21; one frame must land strictly between them.
    target->transform.SetPosition({25, 5, 0});
    Frames(1);
    float x = rig->transform.Position().x;
    EXPECT_GT(x, 11);
    EXPECT_LT(x, 21);
    Frames(120);
    EXPECT_NEAR(rig->transform.Position().x, 21, 1e-3f);
}

TEST_F(CameraControllerTest, ThePauseMenuBlursTheCourseAndResumingClearsIt) {
    StartPlaying();
    camera::CameraController* fx = Effects();
    // Stops the test here, since a null blurComp would equal an unset world effect in the later
    // comparison.
    ASSERT_NE(fx->blurComp, nullptr);
    EXPECT_FALSE(fx->BlurEnabled()) << "off from the start";
    EXPECT_EQ(E().Render().WorldEffectInUse(), nullptr);
    Flow()->TogglePause();
    Frames(1);
    EXPECT_TRUE(fx->BlurEnabled());
    EXPECT_EQ(E().Render().WorldEffectInUse(), fx->blurComp);
    Flow()->TogglePause();
    Frames(1);
    EXPECT_FALSE(fx->BlurEnabled());
    EXPECT_EQ(E().Render().WorldEffectInUse(), nullptr);
}

}  // namespace
