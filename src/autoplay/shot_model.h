#pragma once
#include <cmath>
#include <vector>

#include "engine/math/math.h"

namespace autoplay {

// Everything the shot simulation needs to know, copied out of the running game (or written by
// hand in a test), so that a trial shot never touches the game's own physics world.

// A solid ground outline: a closed loop of points, solid from outside, as a polygon collider.
struct GroundLoop {
    std::vector<engine::Vec2> points;
    float friction = 0.6f;
    float restitution = 0;
};

struct BallSpec {
    engine::Vec2 position{};
    engine::Vec2 velocity{};
    float angularVelocity = 0;
    float radius = 0.3f;
    float mass = 3;
    float inertia = 0;  // about the centre; 0: that of a uniform disc
    float linearDamping = 0;
    float angularDamping = 0;
    float gravityScale = 1;
    float friction = 0.03f;
    float restitution = 0.2f;
    bool bullet = true;
    // The ball's ground test: a small circle at this offset from the centre.
    engine::Vec2 groundProbeOffset{0, -0.3f};
    float groundProbeRadius = 0.1f;
};

// The hole of the segment being played, in world coordinates.
struct HoleSpec {
    engine::Vec2 leftRim{};
    engine::Vec2 rightRim{};
    engine::Vec2 bottom{};
    // The short line across the bowl that the game tests against the ball.
    engine::Vec2 lineStart{};
    engine::Vec2 lineEnd{};
};

struct ShotSetup {
    std::vector<GroundLoop> ground;
    BallSpec ball;
    HoleSpec hole;
    engine::Vec2 gravity{0, -9.81f};
    float windForce = 0;        // the game's wind: the airborne ball gets its push every frame (game::Wind::FramePush)
    float forcePerUnit = 200;   // shot force per world unit of drag
    float frameInterval = 1.0f / 30.0f;
    // How many of the game's frames make up `seconds` of game time.
    int FramesIn(float seconds) const { return static_cast<int>(std::ceil(seconds / frameInterval - 1e-4f)); }
    float physicsStep = 0.02f;
    double stepPhase = 0;       // physics time carried over from the frames before the shot
    // The ball is put back on the tee when it leaves the view sideways.
    float viewLeft = -1e9f, viewRight = 1e9f;
    engine::Vec2 tee{};
};

struct ShotOutcome {
    engine::Vec2 rest{};   // where the ball came to rest (after a reset: back by the tee, or the tee
                           // itself when the trial stopped there)
    engine::Vec2 last{};   // where the trial left the ball (where it left the view, after a reset)
    bool sunk = false;     // at rest on the hole line
    bool reset = false;    // left the view sideways and went back to the tee
    bool lost = false;     // fell away below the course and never came to rest
    bool decided = false;  // stopped before rest, once it could no longer reach the cup: `rest` is
                           // where it was then (the tee after a reset)
    int frames = 0;        // frames until rest
};

}  // namespace autoplay
