/*
 * Draws a box, an ellipse or a sprite in the widget's rectangle, and lists in AddLook the fields
 * that picture depends on, so a new field that affects Draw must be added there too.
 */
#include "engine/ui/image.h"

#include "engine/ui/shapes.h"

namespace engine::ui {

void Image::Draw(DrawContext& ctx, const Placement& placement, const Paint& paint) {
    switch (shape) {
        case Shape::Rect:
            FillRoundedRect(ctx, placement, placement.rect, cornerRadius * placement.unit, paint.Apply(color));
            break;
        case Shape::Circle:
            FillEllipse(ctx, placement, placement.rect, paint.Apply(color));
            break;
        case Shape::Sprite:
            if (sprite) {
                // Only the shade is multiplied in; the inherited opacity goes to FillSprite as its
                // own argument.
                Color tint{color.r * paint.shade, color.g * paint.shade, color.b * paint.shade, color.a};
                FillSprite(ctx, placement, placement.rect, *sprite, tint, paint.alpha, scratch_);
            }
            break;
    }
}

bool Image::AddLook(LookKey& key, const Placement& /*placement*/) const {
    key.Add(static_cast<int>(shape));
    key.Add(color);
    key.Add(cornerRadius);
    key.Add(sprite);  // the game's sprites are drawn once, in code, and never change
    return true;
}

}  // namespace engine::ui
