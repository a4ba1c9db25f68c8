/*
 * Both shapes are built as triangles around a middle point and handed to the draw context one by
 * one. All vertices of a shape carry the same colour and a zero texture coordinate.
 */
#include "ui/overlay_draw.h"

#include <algorithm>
#include <cmath>

namespace ui {

void FillRoundedRect(engine::DrawContext& ctx, SDL_FRect r, float radius, SDL_Color color) {
    // Half the shorter side is the limit, or the corner arcs would overlap: a 100 by 20 box asked
    // for radius 30 gets 10.
    radius = std::min({radius, r.w * 0.5f, r.h * 0.5f});
    constexpr int kSteps = 6;
    SDL_FPoint centers[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + radius, r.y + radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + r.w - radius, r.y + r.h - radius}};
    SDL_Vertex mid{{r.x + r.w * 0.5f, r.y + r.h * 0.5f}, color, {0, 0}};
    SDL_Vertex prev{}, first{};
    bool havePrev = false;
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of the quarter turn are included, giving 7 points a corner; the triangle from
        // one corner's last point to the next corner's first covers the straight edge between
        // them.
        for (int s = 0; s <= kSteps; ++s) {
            // Corners in screen space (y down): top-right, top-left, bottom-left, bottom-right.
            float a = (static_cast<float>(corner) + static_cast<float>(s) / kSteps) * 1.5707963f;
            SDL_Vertex v{{centers[corner].x + radius * std::cos(a), centers[corner].y - radius * std::sin(a)}, color, {0, 0}};
            if (havePrev) ctx.AddTriangle(mid, prev, v);
            else first = v;
            prev = v;
            havePrev = true;
        }
    }
    // The last point is at the foot of the right edge and the first at its top, so this closes the
    // outline.
    ctx.AddTriangle(mid, prev, first);
}

void FillCircle(engine::DrawContext& ctx, SDL_FPoint c, float radius, SDL_Color color) {
    constexpr int kSteps = 20;
    SDL_Vertex mid{c, color, {0, 0}};
    for (int i = 0; i < kSteps; ++i) {
        float a0 = 6.2831853f * static_cast<float>(i) / kSteps, a1 = 6.2831853f * static_cast<float>(i + 1) / kSteps;
        SDL_Vertex v0{{c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)}, color, {0, 0}};
        SDL_Vertex v1{{c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)}, color, {0, 0}};
        ctx.AddTriangle(mid, v0, v1);
    }
}

}  // namespace ui
