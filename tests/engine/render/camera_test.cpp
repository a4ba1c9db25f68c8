// The orthographic camera's conversions between screen, world and viewport.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/system/engine.h"

using namespace engine;

namespace {

// Sets a camera far from the origin and checks its conversions against points worked out by hand
// and by going there and back.
TEST(CameraTest, ScreenWorldAndViewportAgree) {
    Engine engine{Engine::Options{}};  // a 540 x 960 view
    GameObject* o = engine.CreateObject("cam");
    o->tag = "MainCamera";
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 25;
    o->transform.SetPosition({100, 5000, 0});
    ASSERT_EQ(Camera::Main(), cam);
    // The view is 50 units high, so its width is 50 * 540 / 960 = 28.125.
    EXPECT_FLOAT_EQ(cam->ViewWidth(), 50.0f * 540 / 960);
    Vec3 centre = cam->ScreenToWorldPoint({270, 480, 0});
    EXPECT_FLOAT_EQ(centre.x, 100);
    EXPECT_FLOAT_EQ(centre.y, 5000);
    Vec3 corner = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(corner.x, 100 - cam->ViewWidth() / 2);
    // Screen y counts upwards, so row 0 is the bottom edge: 5000 - 25 = 4975.
    EXPECT_FLOAT_EQ(corner.y, 4975);
    Vec3 s = cam->WorldToScreenPoint({110, 5010, 5});
    Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, 110, 1e-3f);
    // Floats near 5000 are about 0.0005 apart, hence the wider tolerance.
    EXPECT_NEAR(back.y, 5010, 1e-3f);
    Vec3 v = cam->WorldToViewportPoint(corner);
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 0);
    EXPECT_FLOAT_EQ(cam->WorldToViewportPoint(cam->ViewportToWorldPoint({1, 1, 0})).x, 1);
}

}  // namespace
