#pragma once
#include <box2d/box2d.h>

#include "autoplay/shot_model.h"

namespace autoplay {

// The game's ball as a body of a scratch world: its place, motion, mass, spin, damping and grip
// as `spec` gives them.
b2Body* CreateBallBody(b2World& world, const BallSpec& spec);

}  // namespace autoplay
