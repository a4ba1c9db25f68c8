// The trial shots' ground: its quick distance tests give what testing every edge gives.
#include "autoplay/shot_ground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "autoplay/small_course.h"

namespace {

float DistanceToSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 ab = b - a;
    float t = std::clamp(b2Dot(p - a, ab) / ab.LengthSquared(), 0.0f, 1.0f);
    return (p - (a + t * ab)).Length();
}

TEST(ShotGround, QuickTestsAgreeWithEveryEdge) {
    autoplay::ShotSetup setup = test_courses::Course(20, 0, 6);
    // A second outline overlapping the first, as the segment before the current one does.
    setup.ground.push_back({{{-30, 2}, {-4, 2}, {-4, -100}, {-30, -100}}});
    autoplay::ShotGround ground(setup.ground);
    const b2Transform identity(b2Vec2_zero, b2Rot(0));
    int checked = 0;
    for (float x = -35; x <= 40; x += 0.37f) {
        for (float y = -4; y <= 30; y += 0.53f) {
            b2Vec2 p{x, y};
            float nearest = 1e30f;
            bool overlaps = false;
            b2CircleShape probe;
            probe.m_radius = 0.1f;
            b2Transform at;
            at.Set(p, 0);
            for (const auto& loop : ground.Loops()) {
                for (size_t i = 0; i < loop.points.size(); ++i) {
                    b2EdgeShape edge;
                    edge.SetTwoSided(loop.points[i], loop.points[(i + 1) % loop.points.size()]);
                    nearest = std::min(nearest, DistanceToSegment(p, edge.m_vertex1, edge.m_vertex2) - edge.m_radius);
                    overlaps = overlaps || b2TestOverlap(&edge, 0, &probe, 0, identity, at);
                }
            }
            ASSERT_NEAR(ground.Clearance(p, 50), std::min(nearest, 50.0f), 1e-4f) << x << ", " << y;
            ASSERT_EQ(ground.Overlaps(p, 0.1f), overlaps) << x << ", " << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10000);
}

TEST(ShotGround, PeakBetweenIsTheHighestOutlinePointThere) {
    autoplay::ShotGround ground(test_courses::Course(20, 0, 6).ground);  // the hill's top at (10, 6)
    EXPECT_FLOAT_EQ(ground.PeakBetween(0, 20), 6);
    EXPECT_FLOAT_EQ(ground.PeakBetween(10, 10), 6);
    EXPECT_FLOAT_EQ(ground.PeakBetween(13.5f, 20), 0);  // past the hill: the flat and the rim
    EXPECT_LT(ground.PeakBetween(20.5f, 20.9f), -2);    // inside the cup
    EXPECT_LT(ground.PeakBetween(50, 60), -1e29f);      // no ground there
}

}  // namespace
