#pragma once

namespace game {

// The wind of the hole being played. The course draws it for every new hole; the ball, the
// falling particles, the wind indicator and the built-in player read it. A positive force
// blows towards negative x.
class Wind {
public:
    float Force() const { return force_; }
    // The draw for a new hole: calm half the time, otherwise a strength in [minForce, maxForce]
    // blowing either way.
    void Draw(float minForce, float maxForce);
    // A fixed wind, for a scene or a test that sets one up.
    void Set(float force) { force_ = force; }

    // The push of one frame of `frameSeconds`. The force is tuned as a push per frame at 30
    // frames a second; at another frame rate each frame pushes in proportion to its length, so
    // that a second of wind pushes as hard at any frame rate.
    static float FramePush(float force, float frameSeconds) { return force * frameSeconds * kTunedFrameRate; }
    static constexpr float kTunedFrameRate = 30;

private:
    float force_ = 0;
};

}  // namespace game
