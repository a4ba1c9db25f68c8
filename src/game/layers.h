#pragma once
#include "engine/physics/physics.h"

namespace game {

// The course's physics layers: the terrain, and the ball that the hole line looks for.
inline constexpr engine::PhysicsLayer kGroundLayer{8, "Ground"};
inline constexpr engine::PhysicsLayer kPlayerLayer{9, "Player"};

}  // namespace game
