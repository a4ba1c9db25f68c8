#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/math/math.h"

namespace engine {

// A closed ground outline as Box2D takes it for a chain loop: no two neighbours closer than the
// physics slop (a tee of no length), wound counter-clockwise so that the outline is solid from
// outside. Fewer than three points left: no solid outline. The game's polygon colliders and
// the built-in player's ground model both use it, so that they meet the same ground.
void SolidOutline(const std::vector<Vec2>& points, std::vector<b2Vec2>& out);

// Distance from p to the segment from a to b.
float DistanceToSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b);

}  // namespace engine
