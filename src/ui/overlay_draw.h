#pragma once
#include <vector>

#include "engine/render.h"

namespace ui {

// Pixel-space shapes for the screens, queued on the frame's draw context.
void FillRoundedRect(engine::DrawContext& ctx, SDL_FRect rect, float radius, SDL_Color color);
void FillCircle(engine::DrawContext& ctx, SDL_FPoint center, float radius, SDL_Color color);

}  // namespace ui
