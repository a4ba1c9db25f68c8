#pragma once
#include <cstdint>

#include "engine/math/math.h"

namespace game {

// One shot as it was struck: the unit direction, the force along it, and the physics step it
// was released on. A game's seed and its shots are what playing it again needs.
struct Shot {
    engine::Vec2 direction{};
    float force = 0;
    std::uint64_t releaseStep = 0;
};

}  // namespace game
