#pragma once
#include <vector>

#include "engine/render/render.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

// Filled shapes in a widget's local pixels, placed through its placement and queued on the
// frame's draw context.
void FillRoundedRect(DrawContext& ctx, const Placement& placement, Rect local, float radius, SDL_Color color);
// The same, for a box that an opaque rounded box `cover` (same placement) is drawn over next: on
// an unrotated placement only the pixels the cover leaves showing are filled (a shadow under an
// opaque panel blends its rim, not its whole area). The picture is the same as FillRoundedRect's
// once the cover is drawn.
void FillRoundedRectUnder(DrawContext& ctx, const Placement& placement, Rect local, float radius, SDL_Color color,
                          Rect cover, float coverRadius);
// The ellipse inscribed in `local` (a circle when it is square).
void FillEllipse(DrawContext& ctx, const Placement& placement, Rect local, SDL_Color color);
// A code-drawn sprite with its point (0, 0) at the centre of `local` and one sprite unit
// spanning the rectangle's width (x) and height (y). `scratch` is reused from frame to frame.
void FillSprite(DrawContext& ctx, const Placement& placement, Rect local, const Sprite& sprite, Color tint,
                float alpha, std::vector<SDL_Vertex>& scratch);

}  // namespace engine::ui
