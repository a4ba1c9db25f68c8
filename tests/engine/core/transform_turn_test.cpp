// A turn about the vertical axis: half a turn mirrors a picture, the drawing places points as
// the transform does, and the Euler angles read back within one turn.
#include <gtest/gtest.h>

#include "engine/render/drawn_transform.h"
#include "engine/system/engine.h"

using namespace engine;

namespace {

TEST(TransformTurnTest, HalfATurnMirrorsAndTheDrawingAgrees) {
    Engine engine(Engine::Options{});
    GameObject* holder = engine.CreateObject("Holder");
    holder->transform.localPosition = {10, 3, 0};
    GameObject* tile = engine.CreateObject("Tile", &holder->transform);
    tile->transform.localPosition = {5, 0, 2};
    tile->transform.localYaw = 180;
    Vec3 p = tile->transform.TransformPoint({4, 1, 0});
    EXPECT_NEAR(p.x, 11, 1e-4f) << "mirrored about the tile's own origin";
    EXPECT_NEAR(p.y, 4, 1e-6f);
    Vec3 back = tile->transform.InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 4, 1e-4f);
    EXPECT_NEAR(back.y, 1, 1e-5f);
    EXPECT_NEAR(back.z, 0, 1e-4f);

    tile->transform.localYaw = 60;
    tile->transform.localRotation = 30;
    const DrawnTransform drawn(tile->transform, 0);
    for (Vec3 local : {Vec3{1, 2, 0}, Vec3{-3, 0.5f, 1}}) {
        Vec3 a = tile->transform.TransformPoint(local), b = drawn.Point(local);
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    tile->transform.SetLocalEulerAngles({0, 540, -90});
    EXPECT_EQ(tile->transform.LocalEulerAngles(), (Vec3{0, 180, 270}));
}

}  // namespace
