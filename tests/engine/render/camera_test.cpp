// The orthographic camera's conversions and the seedable random numbers.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "engine/math/random.h"

using namespace engine;

namespace {

TEST(CameraTest, ScreenWorldAndViewportAgree) {
    Engine engine{Engine::Options{}};  // a 540 x 960 view
    GameObject* o = engine.CreateObject("cam");
    o->tag = "MainCamera";
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 25;
    o->transform.SetPosition({100, 5000, 0});
    ASSERT_EQ(Camera::Main(), cam);
    EXPECT_FLOAT_EQ(cam->ViewWidth(), 50.0f * 540 / 960);
    Vec3 centre = cam->ScreenToWorldPoint({270, 480, 0});
    EXPECT_FLOAT_EQ(centre.x, 100);
    EXPECT_FLOAT_EQ(centre.y, 5000);
    Vec3 corner = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(corner.x, 100 - cam->ViewWidth() / 2);
    EXPECT_FLOAT_EQ(corner.y, 4975);
    Vec3 s = cam->WorldToScreenPoint({110, 5010, 5});
    Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, 110, 1e-3f);
    EXPECT_NEAR(back.y, 5010, 1e-3f);
    Vec3 v = cam->WorldToViewportPoint(corner);
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 0);
    EXPECT_FLOAT_EQ(cam->WorldToViewportPoint(cam->ViewportToWorldPoint({1, 1, 0})).x, 1);
}

TEST(RandomTest, RangesAndRepeatability) {
    Random::Seed(7);
    std::set<int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        ints.insert(rand_int(6, 10));
        float f = rand_float(-5, 5);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_GE(f, -5);
        ASSERT_LE(f, 5);
        ASSERT_LE(Random::InsideUnitSphere().Length(), 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{6, 7, 8, 9})) << "upper end excluded";
    EXPECT_LT(lo, -4.99f);
    EXPECT_GT(hi, 4.99f);
    EXPECT_EQ(rand_int(3, 3), 3);
    EXPECT_EQ(rand_float(2, 2), 2);

    Random::Seed(42);
    int a = rand_int(0, 1000000);
    float b = rand_float(0, 1);
    Random::Seed(42);
    EXPECT_EQ(rand_int(0, 1000000), a);
    EXPECT_EQ(rand_float(0, 1), b);
}

}  // namespace
