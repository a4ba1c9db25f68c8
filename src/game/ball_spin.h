#pragma once
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace game {

// Turns the ball's picture with its body, while the ball object itself stays upright so that
// its ground probe stays underneath it.
class BallSpin : public engine::Component {
public:
    engine::Rigidbody2D* body = nullptr;

protected:
    void Update() override {
        if (body) transform().localRotation = body->Angle() * engine::kRadToDeg;
    }
};

}  // namespace game
