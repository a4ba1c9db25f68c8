#include "autoplay/shot_sim.h"

#include <algorithm>
#include <cmath>

#include "autoplay/scratch_bodies.h"
#include "autoplay/trial_ball.h"
#include "game/wind.h"
#include "engine/physics/outline.h"

namespace autoplay {

namespace {

b2Vec2 ToB2(engine::Vec2 v) { return {v.x, v.y}; }

// A ball slower than this, turning slower than kCalmSpin, for kCalmSeconds lies still.
// (Long enough not to take a ball that stops for a moment on its way up a slope.)
constexpr float kCalmSpeed = 0.03f;
constexpr float kCalmSpin = 0.5f;
constexpr float kCalmSeconds = 0.5f;
// Height to spare in the energy tests: the wind may push a ball that hops a little further.
constexpr float kEnergyMargin = 0.25f;

}  // namespace

ShotSimulator::ShotSimulator(const ShotSetup& setup)
    : setup_(setup), ground_(setup.ground), flight_(setup.ball, ToB2(setup.gravity), setup.physicsStep) {
    world_ = std::make_unique<b2World>(ToB2(setup.gravity));
    CreateGroundBody(*world_, ground_);
    // The surface's lowest point; the bottom corners lie far below and are left out.
    lowestGround_ = std::min(setup.ball.position.y, ground_.LowestAbove(setup.ball.position.y - 200));
    gravity_ = std::fabs(setup.gravity.y) * setup.ball.gravityScale;
    baseHeight_ = setup.ball.position.y;
    const BallSpec& b = setup.ball;
    float inertia = b.inertia > 0 ? b.inertia : 0.5f * b.mass * b.radius * b.radius;
    spinEnergy_ = b.mass > 0 ? 0.5f * inertia / b.mass : 0.0f;
}

ShotSimulator::~ShotSimulator() = default;

b2Body* ShotSimulator::MakeBall() { return CreateBallBody(*world_, setup_.ball); }

bool ShotSimulator::OnHoleLine(b2Vec2 centre) const {
    const HoleSpec& h = setup_.hole;
    return engine::DistanceToSegment(centre, ToB2(h.lineStart), ToB2(h.lineEnd)) <= setup_.ball.radius;
}

bool ShotSimulator::InsideCup(b2Vec2 centre) const {
    const HoleSpec& h = setup_.hole;
    float rimY = std::min(h.leftRim.y, h.rightRim.y);
    return centre.x > h.leftRim.x && centre.x < h.rightRim.x && centre.y < rimY - setup_.ball.radius;
}

float ShotSimulator::Energy(b2Vec2 position, b2Vec2 velocity, float spin) const {
    return 0.5f * velocity.LengthSquared() + spinEnergy_ * spin * spin + gravity_ * (position.y - baseHeight_);
}

// On the ground nothing but the wind adds energy, and then only a little in a hop: a ball too
// low on energy to rise over the highest point between it and the cup stays out of it.
bool ShotSimulator::CannotReachCup(b2Vec2 position, float energy) const {
    const HoleSpec& h = setup_.hole;
    float peak;
    if (position.x < h.leftRim.x) peak = ground_.PeakBetween(position.x, h.leftRim.x);
    else if (position.x > h.rightRim.x) peak = ground_.PeakBetween(h.rightRim.x, position.x);
    else return false;
    return energy < gravity_ * (peak - baseHeight_ - kEnergyMargin);
}

ShotOutcome ShotSimulator::Simulate(engine::Vec2 force, Until until, float maxSeconds) {
    const int maxFrames = setup_.FramesIn(maxSeconds);
    const int calmFramesNeeded = setup_.FramesIn(kCalmSeconds);
    ++simulations_;
    b2Body* body = MakeBall();
    TrialBall ball(*world_, body, ground_, flight_, setup_.ball.radius);
    const float rimY = std::min(setup_.hole.leftRim.y, setup_.hole.rightRim.y);
    ShotOutcome out;
    const float step = setup_.physicsStep;
    const b2Vec2 probe = ToB2(setup_.ball.groundProbeOffset);
    double carried = setup_.stepPhase;
    int calmFrames = 0;
    int frame = 0;
    // A ball caught in the cup stays there, unless part of the cup lies past the edge of the view.
    const bool cupInView = setup_.hole.leftRim.x - setup_.ball.radius > setup_.viewLeft &&
                           setup_.hole.rightRim.x + setup_.ball.radius < setup_.viewRight;
    for (; frame < maxFrames; ++frame) {
        b2Vec2 p = ball.Position();
        // A frame as the game runs it: the segment looks for a ball off screen, the ball takes
        // the wind (off the ground only) and, in the first frame, the shot; then the physics steps.
        if (p.x <= setup_.viewLeft || p.x >= setup_.viewRight) {
            if (!out.reset) out.last = {p.x, p.y};
            out.reset = true;
            // Back on the tee, where the ball settles again; a search needs to know no more.
            if (until == Until::Decided) {
                out.decided = true;
                break;
            }
            ball.PutBack(ToB2(setup_.tee));
            p = ball.Position();
            calmFrames = 0;
        }
        bool grounded = ground_.Overlaps(p + probe, setup_.ball.groundProbeRadius);
        if (!grounded) ball.AddForce({-game::Wind::FramePush(setup_.windForce, setup_.frameInterval), 0});
        if (frame == 0) ball.AddForce(ToB2(force));
        carried += setup_.frameInterval;
        while (carried >= step - 1e-7) {
            carried -= step;
            ball.Step(step);
        }
        p = ball.Position();
        float speed = ball.Velocity().Length();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.y < lowestGround_ - 5) {
            out.lost = true;
            break;
        }
        // A ball in the cup without the energy to climb back over the rim is caught.
        float energy = Energy(p, ball.Velocity(), ball.Spin());
        if (cupInView && InsideCup(p) && energy < gravity_ * (rimY - baseHeight_ - kEnergyMargin)) {
            out.sunk = true;
            break;
        }
        if (until == Until::Decided && grounded && CannotReachCup(p, energy)) {
            out.decided = true;
            break;
        }
        bool calm = speed < kCalmSpeed && std::fabs(ball.Spin()) < kCalmSpin;
        calmFrames = calm ? calmFrames + 1 : 0;
        if (calmFrames >= calmFramesNeeded || !ball.Awake()) {
            out.sunk = OnHoleLine(p);
            break;
        }
    }
    b2Vec2 end = ball.Position();
    out.rest = out.decided && out.reset ? setup_.tee : engine::Vec2{end.x, end.y};
    if (!out.reset) out.last = out.rest;
    out.frames = frame + 1;
    world_->DestroyBody(body);
    return out;
}

}  // namespace autoplay
