// The course's look: the two themes over their nine targets, and the backdrop tiles recycled as
// the camera travels.
#include "environment/background_generator.h"

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "environment/background_scroller_controller.h"
#include "scenes/main_scene_fixture.h"

using engine::Color;
using engine::Vec3;
using environment::BackGroundScrollerController;

namespace {

// Runs the real main scene to check how its backdrop is dressed and how it keeps up with the
// camera. The first fixture compares the look's targets with one entry of the theme table, where
// index 0 is the desert and 1 the snow, again after each switch. The second moves the camera's
// parent and reads the three tiles back. Tiles move only when a frame runs, so frames must follow
// a camera move before its effect is checked.
class BackgroundTest : public MainSceneTest {
protected:
    environment::BackgroundGenerator* Look() { return E().FindObjectOfType<environment::BackgroundGenerator>(); }

    // Every target of the look shows theme `i`.
    void ExpectTheme(int i) {
        auto* look = Look();
        const environment::BackgroundType& t = look->backgr[static_cast<size_t>(i)];
        EXPECT_EQ(look->rand, i);
        for (auto* r : {look->emptyBackground0, look->emptyBackground1, look->emptyBackground2})
            EXPECT_EQ(r->sprite, t.backgroundImage);
        for (auto* r : {look->bottomBackGround0, look->bottomBackGround1, look->bottomBackGround2})
            EXPECT_EQ(r->color, t.backgroundColor);
        EXPECT_EQ(look->ground->GetColor("_Color"), t.groundColor);
        EXPECT_EQ(look->skybox->GetColor("_Color"), t.skyColor);
        EXPECT_EQ(look->skybox->GetColor("_Color2"), t.skyColor2);
        EXPECT_EQ(look->fallingEffect->startColor, t.effectFallingColor);
        EXPECT_EQ(look->player->color, t.ballColor);
        EXPECT_EQ(look->trailRender->startColor, t.trailColor);
        EXPECT_EQ(look->trailRender->endColor, t.trailColor) << "one uniform colour";
        // Both generators' meshes are drawn with the ground material (the bridging mesh takes it
        // with its first copy; see below).
        for (const char* tag : {"Ground1", "Ground2"}) {
            // A failed ASSERT returns from this helper alone; the calling test carries on with its
            // next line.
            auto* mesh = E().FindWithTag(tag)->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(mesh, nullptr) << tag;
            EXPECT_EQ(mesh->material, look->ground) << tag;
        }
    }
};

TEST_F(BackgroundTest, SnowFromTheStartAndDesertThenSnowIsSnowAlone) {
    // ExpectTheme indexes the table with 0 and 1 unchecked, so a shorter table has to end the test
    // here.
    ASSERT_GE(Look()->backgr.size(), 2u);
    EXPECT_NE(Look()->backgr[0].groundColor, Look()->backgr[1].groundColor) << "two looks";
    {
        SCOPED_TRACE("at the start");
        ExpectTheme(1);
    }
    Look()->WearDesert();
    {
        SCOPED_TRACE("desert");
        ExpectTheme(0);
    }
    Look()->WearDesert();
    Look()->WearSnow();
    {
        SCOPED_TRACE("desert, then snow");
        ExpectTheme(1);
    }
    // The level choice finds the look through its interface.
    auto* theme = E().FindObjectOfType<progression::CourseTheme>();
    ASSERT_NE(theme, nullptr);
    // Snow is worn at this point, so theme 0 shows up only if the call through the interface
    // reaches the same look.
    theme->WearDesert();
    ExpectTheme(0);

    // The bridging copy of a sunk hole is drawn with the same material.
    StartPlaying();
    WaitForRest();
    Vec3 bottom = Current()->WorldPoint(Current()->middlePoint);
    // With a ball radius of 0.3, a height of 0.31 leaves a gap of 0.01 above the bottom of the
    // hole.
    Ball()->transform().SetPosition({bottom.x, bottom.y + 0.31f, 5});
    Ball()->myRB->SetVelocity({0, 0});
    auto* bridging = E().FindWithTag("Ground3")->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(RunUntil([&] { return !bridging->mesh.Vertices().empty(); }, 300));
    EXPECT_EQ(bridging->material, Look()->ground);
}

class TileRingTest : public MainSceneTest {
protected:
    // The base class has to load the scene before anything can be found in it. A failed ASSERT
    // here also keeps the test body from running.
    void SetUp() override {
        MainSceneTest::SetUp();
        scroller = E().FindObjectOfType<BackGroundScrollerController>();
        ASSERT_NE(scroller, nullptr);
        mount = engine::Camera::Main()->transform().Parent();
        ASSERT_NE(mount, nullptr);
    }
    void CameraAt(float x) {
        Vec3 p = mount->Position();
        mount->SetPosition({x, p.y, p.z});
    }
    // The index is a tile's fixed slot in the array, not its place in the row: after its first
    // move tile 0 is the one furthest ahead.
    float TileX(int i) { return scroller->backGround[static_cast<size_t>(i)]->transform.Position().x; }
    float Yaw(int i) { return scroller->backGround[static_cast<size_t>(i)]->transform.LocalEulerAngles().y; }
    void ExpectRing(int tail, int current, int head) {
        EXPECT_EQ(scroller->chain.tail, tail);
        EXPECT_EQ(scroller->chain.current, current);
        EXPECT_EQ(scroller->chain.head, head);
    }

    static constexpr float R = BackGroundScrollerController::Range;
    BackGroundScrollerController* scroller = nullptr;
    engine::Transform* mount = nullptr;
};

TEST_F(TileRingTest, AMilestoneMovesTheTileBehindToTheFrontTurnedRound) {
    ASSERT_FLOAT_EQ(R, 120.9f);
    ExpectRing(0, 1, 2);
    EXPECT_FLOAT_EQ(scroller->mileStone, R);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(TileX(i), static_cast<float>(i) * R) << "in order, Range apart";

    // This is the largest float below Range. Reaching Range exactly, further down, already moves a
    // tile.
    CameraAt(std::nextafter(R, 0.0f));
    Frames(3);
    ExpectRing(0, 1, 2);
    EXPECT_FLOAT_EQ(TileX(0), 0) << "just short of the milestone";

    CameraAt(R);
    Frames(1);
    EXPECT_FLOAT_EQ(TileX(0), TileX(2) + R);
    EXPECT_FLOAT_EQ(Yaw(0), 180);
    ExpectRing(1, 2, 0);
    EXPECT_FLOAT_EQ(scroller->mileStone, 2 * R);
    Frames(3);
    EXPECT_FLOAT_EQ(scroller->mileStone, 2 * R) << "one move per milestone";

    // Round the ring: tile 0 moves again at 4 Range and is back in its first orientation.
    CameraAt(4 * R);
    // Three moves are due, one a frame: as the milestone passes 2, 3 and 4 Range, tile 1 goes to 4
    // Range, tile 2 to 5 and tile 0 to 6. A second half turn brings tile 0 to 360 degrees, read
    // back as 0.
    Frames(3);
    ExpectRing(1, 2, 0);
    EXPECT_FLOAT_EQ(Yaw(0), 0);
    EXPECT_FLOAT_EQ(Yaw(1), 180);
    EXPECT_FLOAT_EQ(Yaw(2), 180);
    EXPECT_FLOAT_EQ(TileX(0), 6 * R);
}

TEST_F(TileRingTest, AJumpOfSeveralRangesMovesOneTileAFrame) {
    CameraAt(3.5f * R);
    const int expectedTail[] = {1, 2, 0};
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Frame 0 raises the milestone from 1 to 2 Range, frame 1 to 3 and frame 2 to 4.
        EXPECT_FLOAT_EQ(scroller->mileStone, static_cast<float>(frame + 2) * R);
        EXPECT_EQ(scroller->chain.tail, expectedTail[frame]);
    }
    // The milestone at 4 Range lies ahead of the camera at 3.5, so further frames change nothing.
    Frames(5);
    EXPECT_FLOAT_EQ(scroller->mileStone, 4 * R);
    // Each tile moved once: side by side again, from 3 to 5 Range.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(TileX(i), static_cast<float>(i + 3) * R);
        EXPECT_FLOAT_EQ(Yaw(i), 180);
    }
}

}  // namespace
