/*
 * Turns a sprite's local points into tinted pixel vertices each frame. Draw first asks
 * OutsideCull, which maps the sprite's cached bounding box to pixels, and submits the triangles as
 * one batch when the box is not rejected.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/render/backdrop_layer.h"
#include "engine/render/drawn_transform.h"

namespace engine {

void SpriteRenderer::AddLook(LookKey& key) const {
    key.Add(static_cast<const void*>(sprite));
    key.Add(color);
}

bool SpriteRenderer::OutsideCull(const DrawContext& ctx, const DrawnTransform& drawn) {
    if (ctx.cull.w <= 0) return false;
    // The box is measured once per sprite pointer; front() relies on Draw having turned away empty
    // sprites.
    if (boundsOf_ != sprite) {
        low_ = high_ = sprite->points.front();
        for (Vec2 p : sprite->points) {
            low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y)};
            high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y)};
        }
        boundsOf_ = sprite;
    }
    SDL_FPoint min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    // All four corners are mapped because under rotation any of them can be the pixel extreme.
    for (Vec2 corner : {low_, high_, Vec2{low_.x, high_.y}, Vec2{high_.x, low_.y}}) {
        const SDL_FPoint p = ctx.ToPixel(drawn.Point({corner.x, corner.y, 0}));
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return ctx.OutsideCull(min, max);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite || sprite->points.empty()) return;
    const DrawnTransform drawn(transform(), ctx.stepFraction);
    if (OutsideCull(ctx, drawn)) return;
    pixels_.resize(sprite->points.size());
    for (size_t i = 0; i < sprite->points.size(); ++i) {
        Vec2 p = sprite->points[i];
        Color c = sprite->colors[i];
        Color tinted{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
        pixels_[i] = {ctx.ToPixel(drawn.Point({p.x, p.y, 0})), ToSdl(tinted), {0, 0}};
    }
    // The vertices keep the order of the sprite's points, so its triangle indices apply unchanged.
    ctx.AddTriangles(pixels_.data(), static_cast<int>(pixels_.size()), sprite->triangles.data(),
                     static_cast<int>(sprite->triangles.size()));
}

}  // namespace engine
