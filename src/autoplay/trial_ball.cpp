#include "autoplay/trial_ball.h"

namespace autoplay {

namespace {

// The world takes the ball back while it is still this far from any edge (its contacts react
// within a hundredth of a unit), and lets it go only once it is a little farther out.
constexpr float kLeaveMargin = 0.3f;
constexpr float kEnterMargin = 0.6f;
constexpr float kLookAhead = 50;    // clearances are not looked for farther out
constexpr float kMinFreeSpeed = 1;  // a slower ball stays in the world

}  // namespace

TrialBall::TrialBall(b2World& world, b2Body* body, const ShotGround& ground, const FreeFlight& flight, float radius)
    : world_(world), body_(body), ground_(ground), flight_(flight), radius_(radius) {}

void TrialBall::AddForce(b2Vec2 f) {
    if (free_) force_ += f;
    else body_->ApplyForceToCenter(f, true);
}

void TrialBall::Step(float dt) {
    if (free_ && !StepFree()) Land();
    if (free_) return;
    world_.Step(dt, 8, 3);
    TakeOff();
}

void TrialBall::PutBack(b2Vec2 at) {
    if (free_) Land();
    body_->SetTransform(at, body_->GetAngle());
    // As the game puts it back: neither moving nor spinning.
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
    body_->SetAwake(true);
}

// One step of free flight, unless it could bring the ball near the ground.
bool TrialBall::StepFree() {
    BallState next = state_;
    flight_.Step(next, force_);
    float travel = (next.centre - state_.centre).Length();
    if (room_ - travel <= radius_ + kLeaveMargin) {
        room_ = ground_.Clearance(state_.centre, kLookAhead);
        if (room_ - travel <= radius_ + kLeaveMargin) return false;
    }
    room_ -= travel;
    state_ = next;
    force_.SetZero();
    return true;
}

// Back into the world, with the force of this step still to come.
void TrialBall::Land() {
    free_ = false;
    body_->SetTransform(state_.centre, state_.angle);
    body_->SetLinearVelocity(state_.velocity);
    body_->SetAngularVelocity(state_.spin);
    if (force_.x != 0 || force_.y != 0) body_->ApplyForceToCenter(force_, true);
    force_.SetZero();
}

// Out of the world when the ball flies off, touching nothing and well clear of every edge.
void TrialBall::TakeOff() {
    if (!body_->IsAwake() || body_->GetLinearVelocity().LengthSquared() < kMinFreeSpeed * kMinFreeSpeed) return;
    for (b2ContactEdge* c = body_->GetContactList(); c; c = c->next)
        if (c->contact->IsTouching()) return;
    float room = ground_.Clearance(body_->GetPosition(), kLookAhead);
    if (room <= radius_ + kEnterMargin) return;
    free_ = true;
    room_ = room;
    state_.centre = body_->GetPosition();
    state_.angle = body_->GetAngle();
    state_.velocity = body_->GetLinearVelocity();
    state_.spin = body_->GetAngularVelocity();
}

}  // namespace autoplay
