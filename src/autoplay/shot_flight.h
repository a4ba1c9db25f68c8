#pragma once
#include <box2d/box2d.h>

#include "autoplay/shot_ground.h"
#include "autoplay/shot_model.h"

namespace autoplay {

// The ball's motion while it touches nothing, worked out without a physics world.
struct BallState {
    b2Vec2 centre{};
    float angle = 0;
    b2Vec2 velocity{};
    float spin = 0;
};

// One physics step of a ball in free flight, computed as the physics engine's solver computes it
// (the same operations in the same order, so the result is the same to the last bit): gravity and
// `force` change the velocity, damping slows it, and the position moves on.
class FreeFlight {
public:
    FreeFlight(const BallSpec& ball, b2Vec2 gravity, float step);
    void Step(BallState& s, b2Vec2 force) const;

private:
    b2Vec2 gravity_;
    float step_, mass_, invMass_, gravityScale_, linearDamping_, angularDamping_;
};

// Where a shot comes down, from free flight alone: the frames run as the game runs them (the wind
// on an airborne ball, the shot in the first frame, whole physics steps), and the flight ends
// where the falling ball's centre passes a given height, or where the ball first reaches the
// ground after it had left it (a frame whose ground test finds it, or the ball touching an edge).
struct Landing {
    b2Vec2 point{};       // the ball's centre there
    bool landed = false;  // it came down; false: it left the view, fell away or stayed up too long
    bool reset = false;   // it left the view sideways first
};

class FlightModel {
public:
    FlightModel(const ShotSetup& setup, const ShotGround& ground);
    Landing Fly(engine::Vec2 force, float passHeight, float maxSeconds = 10) const;

private:
    const ShotSetup& setup_;
    const ShotGround& ground_;
    FreeFlight flight_;
    float floor_;  // a ball below this has fallen away
};

}  // namespace autoplay
