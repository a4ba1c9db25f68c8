#include "autoplay/shot_flight.h"

#include <algorithm>
#include <cmath>

#include "game/wind.h"

namespace autoplay {

namespace {

constexpr float kLaunchSeconds = 0.1f;  // a shot still on the ground after this long rolls: no flight
constexpr float kMinStride = 0.05f;   // the least way a look along a step moves on
constexpr float kNear = 0.2f;         // closer than this to the reach of a test, the clearance is looked at again
constexpr float kLookAhead = 50;      // clearances are not looked for farther out

b2Vec2 ToB2(engine::Vec2 v) { return {v.x, v.y}; }

}  // namespace

FreeFlight::FreeFlight(const BallSpec& ball, b2Vec2 gravity, float step)
    : gravity_(gravity),
      step_(step),
      mass_(ball.mass),
      invMass_(ball.mass > 0 ? 1.0f / ball.mass : 0.0f),
      gravityScale_(ball.gravityScale),
      linearDamping_(ball.linearDamping),
      angularDamping_(ball.angularDamping) {}

void FreeFlight::Step(BallState& s, b2Vec2 force) const {
    const float h = step_;
    s.velocity += h * invMass_ * (gravityScale_ * mass_ * gravity_ + force);
    s.velocity *= 1.0f / (1.0f + h * linearDamping_);
    s.spin *= 1.0f / (1.0f + h * angularDamping_);
    b2Vec2 translation = h * s.velocity;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) s.velocity *= b2_maxTranslation / translation.Length();
    float rotation = h * s.spin;
    if (rotation * rotation > b2_maxRotationSquared) s.spin *= b2_maxRotation / b2Abs(rotation);
    s.centre += h * s.velocity;
    s.angle += h * s.spin;
}

FlightModel::FlightModel(const ShotSetup& setup, const ShotGround& ground)
    : setup_(setup), ground_(ground), flight_(setup.ball, ToB2(setup.gravity), setup.physicsStep) {
    floor_ = std::min(setup.ball.position.y, ground.LowestAbove(setup.ball.position.y - 200)) - 5;
}

Landing FlightModel::Fly(engine::Vec2 force, float passHeight, float maxSeconds) const {
    const int maxFrames = setup_.FramesIn(maxSeconds);
    const int launchFrames = setup_.FramesIn(kLaunchSeconds);
    const BallSpec& ball = setup_.ball;
    const b2Vec2 probe = ToB2(ball.groundProbeOffset);
    const float touch = ball.radius + b2_linearSlop;
    // The ground test cannot find anything while the ball is farther than this from the ground.
    const float probeReach = probe.Length() + ball.groundProbeRadius + b2_linearSlop;
    const float near = std::max(touch, probeReach) + kNear;
    BallState s;
    s.centre = ToB2(ball.position);
    s.velocity = ToB2(ball.velocity);
    s.spin = ball.angularVelocity;
    Landing out;
    auto land = [&out](b2Vec2 at) {
        out.landed = true;
        out.point = at;
        return out;
    };
    double carried = setup_.stepPhase;
    // Forces wait for the next physics step, as the game's do: at a frame rate above the
    // physics rate some frames run no step, and what they added goes into the next one.
    b2Vec2 pending = b2Vec2_zero;
    bool airborne = false;
    float room = ground_.Clearance(s.centre, kLookAhead);  // never more than the ball's clearance
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (s.centre.x <= setup_.viewLeft || s.centre.x >= setup_.viewRight) {
            out.reset = true;
            return out;
        }
        bool grounded = room <= probeReach && ground_.Overlaps(s.centre + probe, ball.groundProbeRadius);
        if (grounded && airborne) return land(s.centre);
        if (!grounded) airborne = true;
        else if (frame >= launchFrames) return out;  // it runs along the ground
        if (!grounded) pending += b2Vec2(-game::Wind::FramePush(setup_.windForce, setup_.frameInterval), 0);
        if (frame == 0) pending += ToB2(force);
        carried += setup_.frameInterval;
        while (carried >= setup_.physicsStep - 1e-7) {
            carried -= setup_.physicsStep;
            const b2Vec2 before = s.centre;
            flight_.Step(s, pending);
            pending.SetZero();
            const b2Vec2 way = s.centre - before;
            const float travel = way.Length();
            // How much of the step lies before the centre falls through the height.
            const bool passes = airborne && s.velocity.y < 0 && before.y >= passHeight && s.centre.y < passHeight;
            const float upTo = passes ? (before.y - passHeight) / (before.y - s.centre.y) : 1.0f;
            room -= travel;
            if (room <= near) room = ground_.Clearance(s.centre, kLookAhead);
            if (airborne && travel > 0 && room < touch + travel) {
                // The step may have reached the ground: march along it, each look moving on as
                // far as the clearance there allows, to the first point that touches.
                for (float t = 0; t < upTo;) {
                    b2Vec2 p = before + t * way;
                    float clear = ground_.Clearance(p, touch + travel);
                    if (clear < touch) return land(p);
                    t += std::max(clear - touch, kMinStride) / travel;
                }
            }
            if (passes) return land({before.x + upTo * way.x, passHeight});
        }
        if (s.centre.y < floor_) return out;  // fell away below the course
    }
    return out;
}

}  // namespace autoplay
