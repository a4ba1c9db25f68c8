#pragma once

namespace game {

// How the falling particles (sand or snow) drift with the hole's wind. Filled once where the
// scene is built; the defaults are the game's own.
struct FallingEffectDef {
    float minFallingSpeed = -20;    // the particles' vertical speed, from this
    float maxFallingSpeed = 5;      // to this (in a calm: up to half the minimum)
    float ratioWithWindForce = 1;   // sideways speed per unit of the wind's force
};

}  // namespace game
