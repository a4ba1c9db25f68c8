/*
 * Runs one ball in a private Box2D world built from a shot setup. Forces from Push gather on the
 * ball until the next Step uses them up, so a push must come before the step it is meant for. The
 * yes-or-no tests compare the ball's present state with the setup's geometry and change nothing.
 */
#include "ghost/ghost_world.h"

#include <algorithm>
#include <cmath>

#include "autoplay/scratch_bodies.h"
#include "engine/physics/outline.h"

namespace ghost {

namespace {

b2Vec2 ToB2(engine::Vec2 v) { return {v.x, v.y}; }

constexpr float kStillSpeed = 0.05f;
constexpr float kStillSpin = 1.0f;
constexpr float kLostBelow = 5;  // below the lowest ground: fallen through

}  // namespace

GhostWorld::GhostWorld(const autoplay::ShotSetup& setup) : setup_(setup), ground_(setup.ground) {
    world_ = std::make_unique<b2World>(ToB2(setup.gravity));
    autoplay::CreateGroundBody(*world_, ground_);
    // The ball as the game's: its mass, spin, damping and grip, standing on the tee.
    autoplay::BallSpec standing = setup.ball;
    standing.position = setup.tee;
    standing.velocity = {};
    standing.angularVelocity = 0;
    ball_ = autoplay::CreateBallBody(*world_, standing);
    // Never higher than the tee: with the tee at 2 and the lowest ground at -1 this is -1, and
    // Lost turns true below -6.
    lowestGround_ = std::min(setup.tee.y, ground_.LowestAbove(setup.tee.y - 200));
}

GhostWorld::~GhostWorld() = default;

// The flag wakes the ball, because Box2D drops a force applied to a sleeping body.
void GhostWorld::Push(engine::Vec2 force) { ball_->ApplyForceToCenter(ToB2(force), true); }

void GhostWorld::Step(float dt) { world_->Step(dt, 8, 3); }

void GhostWorld::BackOnTee() {
    ball_->SetTransform(ToB2(setup_.tee), ball_->GetAngle());
    ball_->SetLinearVelocity({0, 0});
    ball_->SetAngularVelocity(0);
    // Neither the move nor a zero velocity wakes a sleeping body, and asleep it would not feel
    // gravity on the tee.
    ball_->SetAwake(true);
}

engine::Vec2 GhostWorld::Position() const {
    const b2Vec2 p = ball_->GetPosition();
    return {p.x, p.y};
}

bool GhostWorld::Grounded() const {
    return ground_.Overlaps(ball_->GetPosition() + ToB2(setup_.ball.groundProbeOffset), setup_.ball.groundProbeRadius);
}

bool GhostWorld::Sunk() const {
    return engine::DistanceToSegment(ball_->GetPosition(), ToB2(setup_.hole.lineStart), ToB2(setup_.hole.lineEnd)) <= setup_.ball.radius;
}

bool GhostWorld::Still() const {
    return !ball_->IsAwake() ||
           (ball_->GetLinearVelocity().Length() < kStillSpeed && std::fabs(ball_->GetAngularVelocity()) < kStillSpin);
}

bool GhostWorld::OutOfView() const {
    const float x = ball_->GetPosition().x, r = setup_.ball.radius;
    // The ball's edge counts, not its centre: with radius 0.3 and the right side at 5, it is out
    // from x = 4.7.
    return x + r >= setup_.viewRight || x - r <= setup_.viewLeft;
}

// Comparisons with NaN are false, so the height test alone would miss a position that is no longer
// a number.
bool GhostWorld::Lost() const { return ball_->GetPosition().y < lowestGround_ - kLostBelow || !std::isfinite(ball_->GetPosition().x); }

}  // namespace ghost
