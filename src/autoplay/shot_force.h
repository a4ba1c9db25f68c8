#pragma once
#include <cmath>

#include "engine/math/math.h"

namespace autoplay {

// The force the ball controller adds on release, for a drag of `dragWorld` (release point minus
// press point, in world units): the ball flies against the drag, `forcePerUnit` per unit of length.
inline engine::Vec2 ShotForce(engine::Vec2 dragWorld, float forcePerUnit) {
    float length = dragWorld.Length();
    return (-dragWorld).Normalized() * (forcePerUnit * length);
}

// The drag that gives a shot towards `angleDegrees` (0 to the right, 90 straight up) of the given length.
inline engine::Vec2 DragForShot(float angleDegrees, float length) {
    float a = angleDegrees * engine::kDegToRad;
    return {-std::cos(a) * length, -std::sin(a) * length};
}

}  // namespace autoplay
