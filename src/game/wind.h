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

private:
    float force_ = 0;
};

}  // namespace game
