// The shot chooser on small courses drawn by hand: it finds a shot into the hole (or next to
// it) whatever the wind, and every drag it picks fits on the screen.
#include "autoplay/shot_chooser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "autoplay/shot_force.h"
#include "autoplay/shot_sim.h"

namespace {

using autoplay::DragLimits;
using autoplay::ShotSetup;
using engine::Vec2;

// A course like the game's: a flat tee at height 0, a walled cup 2 wide and 3 deep with its
// bowl sampled as the game samples it, an optional hill on the way, and a ball at rest on the tee.
ShotSetup Course(float holeX, float wind, float hill = 0) {
    ShotSetup s;
    auto& pts = s.ground.emplace_back().points;
    pts = {{-5, 0}, {2, 0}};
    if (hill > 0) {
        float mid = holeX * 0.5f;
        pts.insert(pts.end(), {{mid - 3, 0}, {mid, hill}, {mid + 3, 0}});
    }
    const float u = 0.2f, ratio = 1.5f;
    Vec2 bottom{holeX + 1, -3};
    pts.push_back({holeX, 0});
    pts.push_back({holeX, -1.5f});
    for (int k = 4; k >= 2; --k) pts.push_back({bottom.x - u * k, bottom.y + ratio * u * u * k * k});
    pts.push_back(bottom);
    for (int k = 2; k <= 5; ++k) pts.push_back({bottom.x + u * k, bottom.y + ratio * u * u * k * k});
    pts.push_back({holeX + 2, 0});
    pts.insert(pts.end(), {{holeX + 12, 0}, {holeX + 12, -100}, {-5, -100}});
    s.ball.position = {0, 0.3f};
    s.ball.linearDamping = 0.15f;
    s.ball.angularDamping = 2.5f;
    s.hole.leftRim = {holeX, 0};
    s.hole.rightRim = {holeX + 2, 0};
    s.hole.bottom = bottom;
    s.hole.lineStart = {bottom.x - 3 * u, bottom.y + ratio * 9 * u * u};
    s.hole.lineEnd = {bottom.x + 3 * u, bottom.y + ratio * 9 * u * u};
    s.windForce = wind;
    s.viewLeft = -2.5f;
    s.viewRight = holeX + 10;
    s.tee = s.ball.position;
    return s;
}

struct CourseCase {
    const char* name;
    float holeX, wind, hill;
};

TEST(ShotChooser, FindsTheHoleOnSmallCourses) {
    const CourseCase cases[] = {
        {"calm", 14, 0, 0},
        {"wind from the right", 18, 3.5f, 0},
        {"wind from the left", 18, -3.5f, 0},
        {"a hill on the way", 20, 0, 6},
        {"a short hole", 6, 1.5f, 0},
    };
    for (const CourseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShotSetup setup = Course(c.holeX, c.wind, c.hill);
        autoplay::ShotChooser chooser(7, 1.0f);
        autoplay::ShotChoice choice = chooser.Choose(setup, DragLimits{});
        EXPECT_GT(choice.simulations, 0);
        const auto& out = choice.predicted;
        EXPECT_FALSE(out.reset || out.lost);
        EXPECT_TRUE(out.sunk || std::fabs(out.rest.x - setup.hole.bottom.x) < 1.5f)
            << "rests at " << out.rest.x << ", " << out.rest.y;
        // The choice is what the scratch world plays for its drag, every time.
        autoplay::ShotSimulator sim(setup);
        auto again = sim.Simulate(autoplay::ShotForce(choice.drag, setup.forcePerUnit));
        EXPECT_EQ(again.sunk, out.sunk);
        EXPECT_EQ(again.rest, out.rest);
    }
}

TEST(ShotChooser, EveryDragFitsTheLimits) {
    ShotSetup setup = Course(20, 0);
    const DragLimits tight{3, 2};
    for (float skill : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE("skill " + std::to_string(skill));
        autoplay::ShotChooser chooser(3, skill);
        for (int i = 0; i < 5; ++i) {
            autoplay::ShotChoice c = chooser.Choose(setup, tight);
            EXPECT_LE(std::fabs(c.drag.x), tight.maxX + 1e-3f);
            EXPECT_LE(std::fabs(c.drag.y), tight.maxY + 1e-3f);
        }
    }
}

TEST(ShotSimulator, ABallThatLeavesTheViewGoesBackToTheTee) {
    ShotSetup setup = Course(14, 0);
    setup.viewRight = 8;
    autoplay::ShotSimulator sim(setup);
    // A long flat drive: off the right edge long before the hole.
    auto out = sim.Simulate(autoplay::ShotForce(autoplay::DragForShot(20, 15), setup.forcePerUnit));
    EXPECT_TRUE(out.reset);
    EXPECT_EQ(out.rest, setup.tee);
    EXPECT_GE(out.last.x, setup.viewRight);
}

}  // namespace
