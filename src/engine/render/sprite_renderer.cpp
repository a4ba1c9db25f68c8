/*
 * Turns a sprite's local points into tinted screen vertices on each draw and submits them with the
 * sprite's own index list. The sprite is only read, so several renderers can share one.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/backdrop_layer.h"
#include "engine/render/drawn_transform.h"

namespace engine {

void SpriteRenderer::AddLook(LookKey& key) const {
    key.Add(static_cast<const void*>(sprite));
    key.Add(color);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite || sprite->points.empty()) return;
    // One vertex per sprite point, in the same order, keeps the sprite's indices valid for this
    // buffer.
    pixels_.resize(sprite->points.size());
    const DrawnTransform drawn(transform(), ctx.stepFraction);
    for (size_t i = 0; i < sprite->points.size(); ++i) {
        Vec2 p = sprite->points[i];
        Color c = sprite->colors[i];
        Color tinted{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
        pixels_[i] = {ctx.ToPixel(drawn.Point({p.x, p.y, 0})), ToSdl(tinted), {0, 0}};
    }
    ctx.AddTriangles(pixels_.data(), static_cast<int>(pixels_.size()), sprite->triangles.data(),
                     static_cast<int>(sprite->triangles.size()));
}

}  // namespace engine
