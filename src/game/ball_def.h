#pragma once
#include "engine/math/math.h"

namespace game {

// How the ball plays and how its aim looks. Filled once where the scene is built and handed to
// the ball; the defaults are the game's own.
struct BallDef {
    float force = 200;               // shot force per world unit of drag
    // The longest drag that counts, in world units: the force's cap. The view is always 50
    // units high, so it is the same share of the view (18 of 50) at any window size.
    float maxDrag = 18;
    float checkRate = 0.2f;          // seconds between rest tests
    float checkGroundRadius = 0.1f;  // the probe under the ball that finds the ground
    int groundLayer = 0;             // layer mask of what the ball stands on
    float friction = 0.03f;          // the ball's grip on the ground
    float bounciness = 0.2f;
    engine::Color cannotShootColor{};  // the aiming arrow when the shot would be refused
    engine::Color canShootColor{};     // the aiming arrow when the shot would be taken (a putt)
    engine::Color hotShotColor{};      // the aiming arrow at full force
};

}  // namespace game
