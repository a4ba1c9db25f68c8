#pragma once
#include <box2d/box2d.h>

#include "autoplay/shot_ground.h"
#include "autoplay/shot_model.h"

namespace autoplay {

// The bodies of a scratch world, where shots are tried or replayed away from the game's own.

// The ground: a static body holding each of the ground's loops as a chain, with its grip.
b2Body* CreateGroundBody(b2World& world, const ShotGround& ground);

// The game's ball: its place, motion, mass, spin, damping and grip
// as `ball` gives them.
b2Body* CreateBallBody(b2World& world, const BallSpec& ball);

}  // namespace autoplay
