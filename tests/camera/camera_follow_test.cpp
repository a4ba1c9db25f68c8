// The main camera: how it frames the first segment at start, and its glide to each new hole.
#include "camera/camera_follow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "course/course_fixture.h"
#include "engine/time/time.h"

using engine::Vec3;

namespace {

class CameraFollowTest : public CourseTest {
protected:
    // Sinks the ball in the current hole and waits for the glide to begin.
    void SinkAndWaitForTheGlide() {
        WaitForRest();
        DropIntoHole();
        ASSERT_TRUE(RunUntil([&] { return Gliding(); }, 120));
    }
    void WaitForTheGlideToEnd() { ASSERT_TRUE(RunUntil([&] { return !Follow()->isMoving; }, 400)); }
};

struct ScreenCase {
    int w, h;
};

TEST_F(CameraFollowTest, TheStartFramesTheFirstSegmentOneViewWide) {
    for (ScreenCase c : {ScreenCase{540, 960}, ScreenCase{720, 960}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        E().SetScreenSize(c.w, c.h);
        E().LoadScene("Main");
        Frames(1);
        engine::Camera* cam = engine::Camera::Main();
        float size = cam->orthographicSize;
        float viewWidth = 2 * size * c.w / c.h;
        EXPECT_FLOAT_EQ(Follow()->height, 2 * size);
        EXPECT_FLOAT_EQ(Follow()->width, viewWidth);
        EXPECT_FLOAT_EQ(GM()->course.width, viewWidth) << "the course is built one view wide";

        Vec3 at = cam->transform().Position();
        EXPECT_FLOAT_EQ(at.x, Gen2()->transform().Position().x);
        EXPECT_FLOAT_EQ(at.y, 0.5f * size + static_cast<float>(GM()->course.len / 2));
        EXPECT_EQ(Follow()->start, at) << "the first glide starts from here";
        // The start segment fills the view from edge to edge, its tee a quarter up the view.
        Vec3 left = cam->WorldToViewportPoint(Gen2()->WorldPoint(0));
        Vec3 right = cam->WorldToViewportPoint(Gen2()->WorldPoint(Gen2()->endPoint));
        EXPECT_NEAR(left.x, 0, 1e-4f);
        EXPECT_NEAR(right.x, 1, 1e-4f);
        EXPECT_NEAR(left.y, 0.25f, 1e-4f);
    }
}

TEST_F(CameraFollowTest, CameraGlidesThenSettlesAndShotsWaitForIt) {
    StartPlaying();
    WaitForRest();
    DropIntoHole();
    Vec3 camStart = CameraTransform().Position();
    ASSERT_TRUE(RunUntil([&] { return Gliding(); }, 120));
    double startedAt = engine::Time::time;
    float cal = Follow()->cal;
    E().RunSeconds(1.0f);
    EXPECT_NEAR(CameraTransform().Position().x, camStart.x + cal * 0.5f, std::fabs(cal) * 0.03f) << "constant speed";
    // A shot during the travel is refused.
    Drag({300, 500}, {200, 420});
    EXPECT_EQ(GameRound()->Strokes(), 8);
    ASSERT_TRUE(RunUntil([&] { return !Follow()->isMoving; }, 300));
    double took = engine::Time::time - startedAt;
    Vec3 cam = CameraTransform().Position();
    float settle = std::fabs(Grounds()->GetCenterY(1) + Follow()->def.distanceBottomToCamera - camStart.y);
    EXPECT_NEAR(took, Follow()->def.smoothTime + settle / 30, 0.15);
    EXPECT_EQ(cam.y, Follow()->target.y);
    EXPECT_NEAR(cam.x, camStart.x + cal, std::fabs(cal) * 0.03f);
    EXPECT_TRUE(Ball()->canHit);
    WaitForRest();
    Drag({300, 500}, {200, 420});
    EXPECT_EQ(GameRound()->Strokes(), 7) << "shots are allowed again";
}

TEST_F(CameraFollowTest, EachGlideIsLevelAndSettlesAboveTheNewSurface) {
    StartPlaying();
    Vec3 from = CameraTransform().Position();
    // Two holes in a row: the second glide must start where the first one settled.
    for (int ground : {1, 2}) {
        SCOPED_TRACE("onto ground " + std::to_string(ground));
        SinkAndWaitForTheGlide();
        ASSERT_EQ(Grounds()->currentGround, ground);
        float cal = Follow()->cal;
        // The glide proper, before the settle: level, and between where it began and its end.
        int frames = 0;
        while (engine::Time::Now() - Follow()->startTime < Follow()->moveTime) {
            Vec3 cam = CameraTransform().Position();
            ASSERT_EQ(cam.y, from.y) << "the glide is level";
            ASSERT_GE(cam.x, std::min(from.x, from.x + cal) - 1e-3f) << "frame " << frames;
            ASSERT_LE(cam.x, std::max(from.x, from.x + cal) + 1e-3f) << "frame " << frames;
            ASSERT_LT(++frames, 400);
            Frames(1);
        }
        WaitForTheGlideToEnd();
        Vec3 cam = CameraTransform().Position();
        EXPECT_FLOAT_EQ(cam.y, Grounds()->GetCenterY(ground) + Follow()->def.distanceBottomToCamera);
        EXPECT_NEAR(cam.x, from.x + cal, std::fabs(cal) * 0.03f);
        EXPECT_EQ(cam.z, from.z);
        // The new hole is in view.
        Vec3 hole = engine::Camera::Main()->WorldToViewportPoint(Current()->WorldPoint(Current()->middlePoint));
        EXPECT_GT(hole.x, 0);
        EXPECT_LT(hole.x, 1);
        EXPECT_GT(hole.y, 0);
        EXPECT_LT(hole.y, 1);
        from = cam;
    }
}

}  // namespace
