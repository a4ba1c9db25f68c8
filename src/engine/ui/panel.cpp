/*
 * Paints a rounded box with its optional shadow laid down first, and lists for the look key the
 * fields that the painting reads.
 */
#include "engine/ui/panel.h"

#include "engine/ui/shapes.h"

namespace engine::ui {

void Panel::Draw(DrawContext& ctx, const Placement& placement, const Paint& paint) {
    const float radius = cornerRadius * placement.unit;
    if (shadow) {
        Rect s = placement.rect;
        // The offset scales with the placement: at unit 2 the default y of -6 moves the shadow 12
        // pixels down.
        s.x += shadowOffset.x * placement.unit;
        s.y += shadowOffset.y * placement.unit;
        // The shadow fades with the panel but does not darken with it.
        Paint shadowPaint{paint.alpha, 1};
        const SDL_Color face = paint.Apply(color);
        if (face.a == 255)  // only its rim shows
            FillRoundedRectUnder(ctx, placement, s, radius, shadowPaint.Apply(shadowColor), placement.rect, radius);
        else
            FillRoundedRect(ctx, placement, s, radius, shadowPaint.Apply(shadowColor));
    }
    FillRoundedRect(ctx, placement, placement.rect, radius, paint.Apply(color));
}

// A new field that Draw reads belongs here too, or a change to it would leave the key the same.
bool Panel::AddLook(LookKey& key, const Placement& /*placement*/) const {
    key.Add(color);
    key.Add(cornerRadius);
    key.Add(static_cast<int>(shadow));
    key.Add(shadowColor);
    key.Add(Vec3{shadowOffset.x, shadowOffset.y, 0});
    return true;
}

}  // namespace engine::ui
