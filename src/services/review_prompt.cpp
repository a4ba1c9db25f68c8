/*
 * Paints the stars of the rating card, working out their size from Age() on each draw, so no
 * animation state is kept here.
 */
#include "services/review_prompt.h"

#include <algorithm>
#include <cmath>

#include "services/overlay_theme.h"

namespace services {

void ReviewPrompt::DrawDecoration(engine::DrawContext& ctx, const SDL_FRect& area, float s, float fade) {
    // Five stars that pop in one after the other.
    const float spacing = 50 * s;
    const float cx = area.x + area.w * 0.5f, cy = area.y + area.h * 0.42f;
    for (int i = 0; i < 5; ++i) {
        // Star 2 starts at 0.16 seconds and is full at 0.41.
        const float appear = std::clamp((Age() - 0.08f * static_cast<float>(i)) / 0.25f, 0.0f, 1.0f);
        // The sine runs ahead of linear growth: halfway, the star is at 0.65 of its size.
        const float pop = appear < 1.0f ? appear * (1.0f + 0.3f * std::sin(appear * 3.1415927f)) : 1.0f;
        const SDL_FPoint c{cx + (static_cast<float>(i) - 2.0f) * spacing, cy};
        FillStar(ctx, {c.x, c.y + 2 * s}, 22 * s * pop, 9.5f * s * pop, theme::WithAlpha({200, 130, 20, 90}, fade));
        FillStar(ctx, c, 22 * s * pop, 9.5f * s * pop, theme::WithAlpha(theme::kGold, fade));
    }
}

}  // namespace services
