#pragma once
#include "engine/math/math.h"

namespace game {

// The aim a drag gives, worked out once from the press and the pointer: the shot flies away
// from the drag, with a force that grows with its length.
struct Aim {
    engine::Vec2 direction{};  // unit: the way the ball would fly
    float dragLength = 0;      // world units from the press to the pointer
    float angleDegrees = 0;    // of the drag, from the press to the pointer: the arrow turns by it

    float Force(float forcePerUnit) const { return forcePerUnit * dragLength; }
};

// The drag from the press to the pointer, each in the world and in view pixels (the press in
// pixels as the camera sees it now). The direction is measured from the ball to a point one
// unit from it, so it rounds the same wherever on the course the ball lies.
Aim AimFromDrag(engine::Vec3 pressWorld, engine::Vec3 pointerWorld, engine::Vec3 pressPixel,
                engine::Vec2 pointerPixel, engine::Vec3 ball);

}  // namespace game
