// The ball's flight without a physics world: step for step what the world computes, and carries
// aimed on it that sink when the scratch world plays them.
#include "autoplay/shot_flight.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "autoplay/shot_carry.h"
#include "autoplay/shot_force.h"
#include "autoplay/shot_sim.h"
#include "autoplay/small_course.h"

namespace {

using autoplay::BallSpec;
using autoplay::BallState;

struct FlightCase {
    const char* name;
    float linearDamping, angularDamping, gravityScale, spin;
    b2Vec2 velocity;
};

TEST(FreeFlight, MatchesThePhysicsWorldToTheLastBit) {
    const FlightCase cases[] = {
        {"the game's ball", 0.15f, 2.5f, 1, 0, {0, 0}},
        {"no damping, spinning", 0, 0, 1, 40, {3, -1}},
        {"light and fast", 0.5f, 0.1f, 0.4f, -120, {35, 20}},  // the spin and speed limits act
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        BallSpec ballSpec;
        ballSpec.position = {1234.567f, 5003.3f};  // far from the origin, as late in a run
        ballSpec.linearDamping = c.linearDamping;
        ballSpec.angularDamping = c.angularDamping;
        ballSpec.gravityScale = c.gravityScale;
        const b2Vec2 gravity{0, -9.81f};
        const float h = 0.02f;

        b2World world(gravity);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {ballSpec.position.x, ballSpec.position.y};
        def.linearVelocity = c.velocity;
        def.angularVelocity = c.spin;
        def.linearDamping = ballSpec.linearDamping;
        def.angularDamping = ballSpec.angularDamping;
        def.gravityScale = ballSpec.gravityScale;
        def.bullet = true;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = ballSpec.radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        body->CreateFixture(&fd);
        b2MassData md{ballSpec.mass, {0, 0}, 0.5f * ballSpec.mass * ballSpec.radius * ballSpec.radius};
        body->SetMassData(&md);

        autoplay::FreeFlight flight(ballSpec, gravity, h);
        BallState s{body->GetPosition(), body->GetAngle(), c.velocity, c.spin};
        for (int i = 0; i < 300; ++i) {
            // The shot once, then the wind in some steps only, as frames of two steps give it.
            b2Vec2 force = i == 0 ? b2Vec2(700, 1500) : (i % 3 == 0 ? b2Vec2(-3.5f, 0) : b2Vec2(0, 0));
            body->ApplyForceToCenter(force, true);
            world.Step(h, 8, 3);
            flight.Step(s, force);
            ASSERT_EQ(s.centre, body->GetPosition()) << "step " << i;
            ASSERT_EQ(s.velocity, body->GetLinearVelocity()) << "step " << i;
            ASSERT_EQ(s.angle, body->GetAngle()) << "step " << i;
            ASSERT_EQ(s.spin, body->GetAngularVelocity()) << "step " << i;
        }
    }
}

TEST(CarryAim, CarriesAimedOnTheFlightModelSinkInTheScratchWorld) {
    struct CourseCase {
        const char* name;
        float holeX, wind, hill;
    };
    const CourseCase courses[] = {
        {"calm", 14, 0, 0},
        {"wind from the right", 18, 3.5f, 0},
        {"wind from the left", 18, -3.5f, 0},
        {"a hill on the way", 20, 0, 6},
    };
    for (const CourseCase& course : courses) {
        autoplay::ShotSetup setup = test_courses::Course(course.holeX, course.wind, course.hill);
        autoplay::ShotSimulator sim(setup);
        autoplay::CarryAim aim(setup, sim.Ground(), autoplay::DragLimits{}, setup.hole.bottom.x);
        int found = 0, forgiving = 0;
        for (float angle : {50.0f, 60.0f, 70.0f, 80.0f}) {
            SCOPED_TRACE(std::string(course.name) + " at " + std::to_string(angle));
            autoplay::Carry carry;
            // A rough first guess: the search starts from the plain parabola's drag.
            if (!aim.Find(angle, 10, carry)) continue;
            ++found;
            EXPECT_FLOAT_EQ(carry.angle, angle);
            auto out = sim.Simulate(autoplay::ShotForce(autoplay::DragForShot(angle, carry.length), setup.forcePerUnit));
            EXPECT_TRUE(out.sunk) << "rests at " << out.rest.x << ", " << out.rest.y;
            forgiving += carry.margin > 0;
        }
        EXPECT_GE(found, 3) << course.name;
        EXPECT_GE(forgiving, 1) << course.name;  // slightly wrong shots drop into the cup too
    }
}

// Above the physics rate some frames run no step: a shot released in such a frame flies all
// the same, its force kept for the next step, as the game keeps it.
TEST(CarryAim, AShotReleasedInAFrameWithoutAStepStillFlies) {
    struct RateCase {
        float framesPerSecond;
        double stepPhase;  // physics time carried into the release frame
    };
    for (RateCase rate : {RateCase{30, 0}, RateCase{60, 0}, RateCase{60, 0.01}, RateCase{144, 0}}) {
        SCOPED_TRACE(std::to_string(rate.framesPerSecond) + " fps, carry " + std::to_string(rate.stepPhase));
        autoplay::ShotSetup setup = test_courses::Course(14, 0);
        setup.frameInterval = 1.0f / rate.framesPerSecond;
        setup.stepPhase = rate.stepPhase;
        autoplay::ShotSimulator sim(setup);
        autoplay::CarryAim aim(setup, sim.Ground(), autoplay::DragLimits{}, setup.hole.bottom.x);
        autoplay::Carry carry;
        ASSERT_TRUE(aim.Find(60, 10, carry)) << "the flight model sees the shot fly";
        auto out = sim.Simulate(autoplay::ShotForce(autoplay::DragForShot(60, carry.length), setup.forcePerUnit));
        EXPECT_TRUE(out.sunk) << "rests at " << out.rest.x << ", " << out.rest.y;
    }
}

TEST(CarryAim, FindsNoCarryOverAWallItCannotClear) {
    // A wall of 40 right in front of the ball: no drag that fits the screen gets over it.
    autoplay::ShotSetup setup = test_courses::Course(14, 0);
    auto& pts = setup.ground[0].points;
    pts.insert(pts.begin() + 2, {{3, 0}, {3, 40}, {4, 40}, {4, 0}});
    autoplay::ShotSimulator sim(setup);
    autoplay::CarryAim aim(setup, sim.Ground(), autoplay::DragLimits{10, 10}, setup.hole.bottom.x);
    autoplay::Carry carry;
    for (float angle : {30.0f, 60.0f, 85.0f}) EXPECT_FALSE(aim.Find(angle, 10, carry)) << angle;
}

}  // namespace
