#pragma once
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace environment {

// A coin's round collider. It lives outside the physics world on purpose: a body there, even
// one nothing bounces off, changes the order in which the world pairs the ball with the
// ground, and with it every shot of a seed. The coins ask it whether a ball touches it.
class CoinCollider : public engine::Component {
public:
    float radius = 0.45f;

    // A ball of `ballRadius` at `ball` touches it; never while it is switched off or hidden.
    bool Touches(engine::Vec2 ball, float ballRadius) const {
        if (!IsActiveAndEnabled()) return false;
        float reach = radius + ballRadius;
        engine::Vec2 d = ball - transform().Position().xy();
        return d.x * d.x + d.y * d.y <= reach * reach;
    }
};

}  // namespace environment
