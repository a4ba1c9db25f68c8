#pragma once
#include "engine/render/sprite.h"

namespace ghost {

// The ghost's look: a pale see-through ball in a ring of dashes, so that it reads as no solid
// ball by its shape as well as its colour, on any ground.
const engine::Sprite& GhostPicture(float radius);

}  // namespace ghost
