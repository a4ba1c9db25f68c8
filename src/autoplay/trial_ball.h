#pragma once
#include <box2d/box2d.h>

#include "autoplay/shot_flight.h"
#include "autoplay/shot_ground.h"

namespace autoplay {

// The ball of one trial shot as it moves: in the scratch world while it is on or near the ground,
// in free flight (computed without the world, step for step as the world computes it) while it is
// well clear of every edge. The world takes the ball back before it can touch anything, so the
// shot comes out as if the world had flown it all the way.
class TrialBall {
public:
    TrialBall(b2World& world, b2Body* body, const ShotGround& ground, const FreeFlight& flight, float radius);

    b2Vec2 Position() const { return free_ ? state_.centre : body_->GetPosition(); }
    b2Vec2 Velocity() const { return free_ ? state_.velocity : body_->GetLinearVelocity(); }
    float Spin() const { return free_ ? state_.spin : body_->GetAngularVelocity(); }
    bool Awake() const { return free_ || body_->IsAwake(); }

    // A force for the next physics step, as the world's continuous force (which wakes the body).
    void AddForce(b2Vec2 f);
    void Step(float dt);
    // Puts the ball back at `at` as the segment does when it leaves the view: standing still,
    // though still spinning.
    void PutBack(b2Vec2 at);

private:
    bool StepFree();
    void Land();
    void TakeOff();

    b2World& world_;
    b2Body* body_;
    const ShotGround& ground_;
    const FreeFlight& flight_;
    float radius_;
    bool free_ = false;
    BallState state_;
    b2Vec2 force_{0, 0};
    float room_ = 0;  // clearance at the last look, less the way flown since
};

}  // namespace autoplay
