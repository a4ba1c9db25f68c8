// Box2D behind the engine: forces at the fixed step, solid concave terrain, shared materials,
// layer-filtered queries and the bullet ball.
#include <gtest/gtest.h>

#include "engine/system/engine.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// Runs real Box2D bodies through the engine's components, either one physics step at a time or
// through whole frames of game time. The fixture names two layers and builds two kinds of object
// from them: balls on layer 9 and a bowl of ground on layer 8. Tests then read velocities,
// positions, fixtures or query results. Queries take a bit mask, so a layer number must be shifted
// before it is passed.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Layers::Define(8, "Ground");
        Layers::Define(9, "Player");
    }
    GameObject* Ball(Vec2 at, float mass = 3) {
        GameObject* o = engine.CreateObject("ball");
        o->layer = 9;
        o->transform.localPosition = {at.x, at.y, 5};
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->mass = mass;
        o->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        return o;
    }
    // A bowl: a concave outline like a hole in the ground.
    GameObject* Bowl() {
        GameObject* o = engine.CreateObject("ground");
        o->layer = 8;
        auto* c = o->AddComponent<PolygonCollider2D>();
        // The surface lies at y = 0, with a pit between x = -1 and 1 whose floor is at y = -3.
        c->SetPath({{-10, 0}, {-1, 0}, {-1, -3}, {1, -3}, {1, 0}, {10, 0}, {10, -50}, {-10, -50}});
        return o;
    }
    Engine engine{Engine::Options{}};
};

TEST_F(PhysicsTest, AForceIsAppliedAtTheNextStepOnly) {
    GameObject* o = Ball({0, 100});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->AddForce({300, 0});
    rb->AddForce({300, 0});  // accumulates
    engine.Physics().Step(Time::fixedDeltaTime);
    // Both forces act together for one step: 600 * 0.02 / 3 = 4 units per second. A force left in
    // place would make it 8 after the second step.
    EXPECT_NEAR(rb->Velocity().x, 600 * 0.02f / 3, 1e-4f);
    engine.Physics().Step(Time::fixedDeltaTime);
    EXPECT_NEAR(rb->Velocity().x, 600 * 0.02f / 3, 1e-4f) << "cleared after its step";
    EXPECT_EQ(rb->AppliedForceTotal(), (Vec2{600, 0}));
}

TEST_F(PhysicsTest, PhysicsStepsFollowGameTime) {
    int before = engine.Physics().StepCount();
    engine.RunSeconds(1.0f);
    // One second of game time holds 1 / 0.02 = 50 steps, whatever the number of frames.
    EXPECT_EQ(engine.Physics().StepCount() - before, 50);
    Time::timeScale = 0;
    engine.RunFrames(30);
    EXPECT_EQ(engine.Physics().StepCount() - before, 50);
    Time::timeScale = 1;
}

TEST_F(PhysicsTest, ConcaveGroundIsSolidAndAFastBallCannotTunnel) {
    Bowl();
    GameObject* o = Ball({0, 5});
    auto* rb = o->GetComponent<Rigidbody2D>();
    // At this speed the ball covers 8 units in one step, far more than its own radius of 0.3, so
    // checking only the end positions could miss the surface.
    rb->SetVelocity({0, -400});
    engine.RunSeconds(2);
    Vec3 p = o->transform.Position();
    EXPECT_NEAR(p.y, -3 + 0.3f, 0.05f) << "rests in the bottom of the bowl";
    EXPECT_NEAR(p.x, 0, 0.8f);
    GameObject* side = Ball({6, 3});
    side->GetComponent<Rigidbody2D>()->SetVelocity({0, -300});
    engine.RunSeconds(2);
    EXPECT_GT(side->transform.Position().y, 0.2f) << "held by the surface beside the bowl";
}

TEST_F(PhysicsTest, ASharedMaterialChangeReachesEveryUser) {
    PhysicsMaterial2D grip{0.6f, 0.0f};
    GameObject* g = Bowl();
    g->GetComponent<PolygonCollider2D>()->SetMaterial(&grip);
    GameObject* o = Ball({-5, 0.31f});
    o->GetComponent<CircleCollider2D>()->SetMaterial(&grip);
    b2Fixture* f = o->GetComponent<Rigidbody2D>()->Body()->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.6f);
    // The colliders hold the material by pointer, and the setters must reach fixtures that already
    // exist.
    grip.SetBounciness(0.7f);
    grip.SetFriction(0.1f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.1f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.7f);
}

TEST_F(PhysicsTest, QueriesSeeOnlyTheLayersAsked) {
    Bowl();
    Ball({0, -2.7f});
    const int player = 1 << Layers::NameToLayer("Player");
    const int ground = 1 << Layers::NameToLayer("Ground");
    EXPECT_TRUE(engine.Physics().Linecast({-0.8f, -2.7f}, {0.8f, -2.7f}, player));
    // The ball's top is at -2.7 + 0.3 = -2.4, so a line at -2.0 passes above it.
    EXPECT_FALSE(engine.Physics().Linecast({-0.8f, -2.0f}, {0.8f, -2.0f}, player));
    EXPECT_FALSE(engine.Physics().Linecast({-0.8f, -2.7f}, {0.8f, -2.7f}, 0));
    EXPECT_TRUE(engine.Physics().Linecast({-0.1f, -2.7f}, {0.1f, -2.7f}, player)) << "starting inside counts";
    EXPECT_NE(engine.Physics().OverlapCircle({0, -3.0f}, 0.1f, ground), nullptr);
    EXPECT_EQ(engine.Physics().OverlapCircle({0, -1.0f}, 0.1f, ground), nullptr);
    EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
}

TEST_F(PhysicsTest, AMovedStaticColliderIsWhereItsObjectIs) {
    GameObject* g = Bowl();
    g->transform.SetPosition({100, 0, 5});
    const int ground = 1 << 8;
    // No step runs between the move and the query, so the query itself must see the new place.
    EXPECT_NE(engine.Physics().OverlapCircle({100, -3.0f}, 0.1f, ground), nullptr);
    EXPECT_EQ(engine.Physics().OverlapCircle({0, -3.0f}, 0.1f, ground), nullptr);
}

}  // namespace
