#include "engine/ui/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mask_cache.h"

namespace engine::ui {
namespace {

constexpr float kQuarterTurn = 1.5707963f;

SDL_Vertex Vertex(const Placement& placement, Vec2 local, SDL_Color color) {
    return {placement.ToPixel(local), color, {0, 0}};
}

// Enough segments that an arc looks round at its size on screen, and no more.
int ArcSteps(float radiusPixels, int least, int most) {
    return std::clamp(static_cast<int>(radiusPixels / 3.0f), least, most);
}

// An unrotated box on whole pixels: the straight parts as filled rectangles, which every SDL
// renderer (the software one above all) fills far faster than triangles, and only the corners
// as small fans. On whole pixels the parts meet without seams or double-blended edges.
void FillAxisAligned(DrawContext& ctx, SDL_FPoint a, SDL_FPoint b, float radius, SDL_Color color) {
    const float left = std::round(std::min(a.x, b.x)), right = std::round(std::max(a.x, b.x));
    const float top = std::round(std::min(a.y, b.y)), bottom = std::round(std::max(a.y, b.y));
    const float w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    const float r = std::clamp(std::round(radius), 0.0f, std::floor(std::min(w, h) * 0.5f));

    ctx.Flush();  // what was queued before lies below
    SDL_FRect bands[3];
    int count = 0;
    auto band = [&](float x, float y, float bw, float bh) {
        if (bw > 0 && bh > 0) bands[count++] = {x, y, bw, bh};
    };
    band(left + r, top, w - 2 * r, h);
    band(left, top + r, r, h - 2 * r);
    band(right - r, top + r, r, h - 2 * r);
    // An opaque box needs no blending: plain fills, far cheaper on the software renderer.
    const bool opaque = color.a == 255 && !ctx.alwaysBlend;
    SDL_SetRenderDrawBlendMode(ctx.renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ctx.renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectsF(ctx.renderer, bands, count);
    if (r <= 0) return;

    // Quarter discs, y down: top-left, top-right, bottom-right, bottom-left.
    const SDL_FPoint centers[4] = {{left + r, top + r}, {right - r, top + r}, {right - r, bottom - r}, {left + r, bottom - r}};
    const float starts[4] = {2 * kQuarterTurn, 3 * kQuarterTurn, 0, kQuarterTurn};
    const int steps = ArcSteps(r, 2, 8);
    // The ends of each arc lie exactly on the axes, so neighbouring corners meet without a
    // sliver that a translucent fill would show as a dark line.
    constexpr SDL_FPoint kAxis[5] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // from starts[0], y down
    // A translucent corner is blended as one copy of its quarter disc, drawn once from the same
    // fan in its own square (see MaskCache); on whole pixels it covers the very same pixels.
    const bool masked = color.a < 255 && ctx.masks != nullptr;
    static thread_local std::vector<SDL_Vertex> fan;
    for (int corner = 0; corner < 4; ++corner) {
        const SDL_FPoint c = centers[corner];
        const SDL_FPoint from = kAxis[corner], to = kAxis[corner + 1];
        // The corner's square, and the fan relative to it when masked.
        const SDL_FPoint origin = masked ? SDL_FPoint{c.x + r * std::min({0.0f, from.x, to.x}), c.y + r * std::min({0.0f, from.y, to.y})}
                                         : SDL_FPoint{0, 0};
        fan.clear();
        SDL_Vertex mid{{c.x - origin.x, c.y - origin.y}, color, {0, 0}};
        SDL_Vertex prev{{c.x + r * from.x - origin.x, c.y + r * from.y - origin.y}, color, {0, 0}};
        for (int s = 1; s <= steps; ++s) {
            float angle = starts[corner] + kQuarterTurn * static_cast<float>(s) / static_cast<float>(steps);
            SDL_FPoint d = s == steps ? to : SDL_FPoint{std::cos(angle), std::sin(angle)};
            SDL_Vertex v{{c.x + r * d.x - origin.x, c.y + r * d.y - origin.y}, color, {0, 0}};
            fan.insert(fan.end(), {mid, prev, v});
            prev = v;
        }
        const int side = static_cast<int>(r);
        const uint64_t key = static_cast<uint64_t>(corner) | static_cast<uint64_t>(side) << 2 | static_cast<uint64_t>(steps) << 32;
        SDL_Texture* mask = masked ? ctx.masks->Get(ctx.renderer, key, side, side, fan) : nullptr;
        if (mask) {
            MaskCache::Draw(ctx.renderer, mask, static_cast<int>(origin.x), static_cast<int>(origin.y), side, side, color);
            continue;
        }
        for (SDL_Vertex& v : fan) v.position = {v.position.x + origin.x, v.position.y + origin.y};
        for (size_t i = 0; i + 2 < fan.size(); i += 3) ctx.AddTriangle(fan[i], fan[i + 1], fan[i + 2]);
    }
}

}  // namespace

void FillRoundedRect(DrawContext& ctx, const Placement& placement, Rect r, float radius, SDL_Color color) {
    if (r.w <= 0 || r.h <= 0 || color.a == 0) return;
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const Affine2& m = placement.toScreen;
    if (m.b == 0 && m.c == 0 && ctx.renderer) {
        const float scale = std::min(std::fabs(m.a), std::fabs(m.d));
        FillAxisAligned(ctx, placement.ToPixel({r.x, r.y}), placement.ToPixel({r.Right(), r.Top()}), radius * scale, color);
        return;
    }
    if (radius < 0.5f) {
        SDL_Vertex a = Vertex(placement, {r.x, r.y}, color), b = Vertex(placement, {r.Right(), r.y}, color);
        SDL_Vertex c = Vertex(placement, {r.Right(), r.Top()}, color), d = Vertex(placement, {r.x, r.Top()}, color);
        ctx.AddTriangle(a, b, c);
        ctx.AddTriangle(a, c, d);
        return;
    }
    // Turned: one fan around the outline.
    const int steps = ArcSteps(radius, 2, 8);
    // Corner centres counter-clockwise from the top-right (y up).
    const Vec2 centers[4] = {{r.Right() - radius, r.Top() - radius}, {r.x + radius, r.Top() - radius},
                             {r.x + radius, r.y + radius}, {r.Right() - radius, r.y + radius}};
    const SDL_Vertex mid = Vertex(placement, r.Center(), color);
    SDL_Vertex first{}, prev{};
    bool started = false;
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= steps; ++s) {
            float angle = (static_cast<float>(corner) + static_cast<float>(s) / static_cast<float>(steps)) * kQuarterTurn;
            Vec2 p{centers[corner].x + radius * std::cos(angle), centers[corner].y + radius * std::sin(angle)};
            SDL_Vertex v = Vertex(placement, p, color);
            if (started) ctx.AddTriangle(mid, prev, v);
            else first = v;
            prev = v;
            started = true;
        }
    }
    ctx.AddTriangle(mid, prev, first);
}

void FillEllipse(DrawContext& ctx, const Placement& placement, Rect r, SDL_Color color) {
    if (r.w <= 0 || r.h <= 0 || color.a == 0) return;
    const int steps = ArcSteps(std::max(r.w, r.h) * 0.5f * 4.0f, 16, 48);
    const Vec2 c = r.Center();
    const float rx = r.w * 0.5f, ry = r.h * 0.5f;
    const SDL_Vertex mid = Vertex(placement, c, color);
    SDL_Vertex prev = Vertex(placement, {c.x + rx, c.y}, color);
    for (int i = 1; i <= steps; ++i) {
        float angle = 4.0f * kQuarterTurn * static_cast<float>(i) / static_cast<float>(steps);
        SDL_Vertex v = Vertex(placement, {c.x + rx * std::cos(angle), c.y + ry * std::sin(angle)}, color);
        ctx.AddTriangle(mid, prev, v);
        prev = v;
    }
}

void FillSprite(DrawContext& ctx, const Placement& placement, Rect r, const Sprite& sprite, Color tint, float alpha,
                std::vector<SDL_Vertex>& scratch) {
    if (sprite.points.empty() || r.w <= 0 || r.h <= 0) return;
    const Vec2 c = r.Center();
    scratch.resize(sprite.points.size());
    for (size_t i = 0; i < sprite.points.size(); ++i) {
        const Vec2 p = sprite.points[i];
        const Color k = i < sprite.colors.size() ? sprite.colors[i] : Color{};
        const Color tinted{k.r * tint.r, k.g * tint.g, k.b * tint.b, k.a * tint.a * alpha};
        scratch[i] = Vertex(placement, {c.x + p.x * r.w, c.y + p.y * r.h}, ToSdl(tinted));
    }
    ctx.AddTriangles(scratch.data(), static_cast<int>(scratch.size()), sprite.triangles.data(),
                     static_cast<int>(sprite.triangles.size()));
}

void FillRoundedRectUnder(DrawContext& ctx, const Placement& placement, Rect r, float radius, SDL_Color color,
                          Rect cover, float coverRadius) {
    const Affine2& m = placement.toScreen;
    if (!(m.b == 0 && m.c == 0 && ctx.renderer) || ctx.alwaysBlend || cover.w <= 0 || cover.h <= 0) {
        FillRoundedRect(ctx, placement, r, radius, color);
        return;
    }
    // The cover on whole pixels as FillAxisAligned lays it: every pixel of it is opaque but for
    // its four corner squares, where the quarter discs leave some showing.
    const float scale = std::min(std::fabs(m.a), std::fabs(m.d));
    const SDL_FPoint a = placement.ToPixel({cover.x, cover.y}), b = placement.ToPixel({cover.Right(), cover.Top()});
    const int left = static_cast<int>(std::round(std::min(a.x, b.x))), right = static_cast<int>(std::round(std::max(a.x, b.x)));
    const int top = static_cast<int>(std::round(std::min(a.y, b.y))), bottom = static_cast<int>(std::round(std::max(a.y, b.y)));
    const float radiusPixels = std::clamp(coverRadius, 0.0f, std::min(cover.w, cover.h) * 0.5f) * scale;
    const int c = static_cast<int>(std::clamp(std::round(radiusPixels), 0.0f, std::floor(std::min(right - left, bottom - top) * 0.5f)));
    if (right - left <= 0 || bottom - top <= 0) {
        FillRoundedRect(ctx, placement, r, radius, color);
        return;
    }
    ctx.Flush();
    SDL_Rect outer{};
    const bool clipped = SDL_RenderIsClipEnabled(ctx.renderer) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(ctx.renderer, &outer);
    constexpr int kFar = 1 << 20;
    const SDL_Rect pieces[] = {
        {-kFar, -kFar, 2 * kFar, top + kFar},           // above the cover
        {-kFar, bottom, 2 * kFar, kFar},                // below
        {-kFar, top, left + kFar, bottom - top},        // left of it
        {right, top, kFar, bottom - top},               // right of it
        {left, top, c, c},                              // its corner squares
        {right - c, top, c, c},
        {left, bottom - c, c, c},
        {right - c, bottom - c, c, c},
    };
    for (const SDL_Rect& piece : pieces) {
        SDL_Rect clip = piece;
        if (clip.w <= 0 || clip.h <= 0) continue;
        if (clipped && !SDL_IntersectRect(&piece, &outer, &clip)) continue;
        SDL_RenderSetClipRect(ctx.renderer, &clip);
        FillRoundedRect(ctx, placement, r, radius, color);
        ctx.Flush();
    }
    SDL_RenderSetClipRect(ctx.renderer, clipped ? &outer : nullptr);
}

}  // namespace engine::ui
