#pragma once
#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace environment {

// The course's pictures, drawn in code once at start-up. A backdrop tile spans `width` along x,
// centred on its origin, and stands on its origin's height; the band under it reaches `depth`
// down. Both ends of a tile's hills stand at the same height, so tiles meet edge to edge turned
// round or not.

// A smooth height profile from a sum of sines, about -1 to 1; `seed` shifts its phases.
float Ridge(float x, float wavelength, float seed);

struct DuneColors {
    engine::Color far, farShade, near, nearShade, cactus;
};
void DrawDunes(engine::Sprite& picture, float width, const DuneColors& colors);

struct RidgeColors {
    engine::Color rock, rockShade, snowCap, near, nearShade, pine;
};
void DrawSnowyRidges(engine::Sprite& picture, float width, const RidgeColors& colors);

// A white band under a tile, for its renderer to tint.
void DrawBand(engine::Sprite& band, float width, float depth);

// A gold coin seen face on, with its rim and a stamped ring.
void DrawCoin(engine::Sprite& coin, float radius, engine::Color face, engine::Color rim, engine::Color shine);

}  // namespace environment
