#include "environment/surface_edge.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gradient_cache.h"
#include "engine/render/mesh_renderer.h"

namespace environment {

namespace {

// The x ranges of the view that grass edges have covered so far in the world's drawing now
// under way: an edge over another (a segment's and its bridging copy's) is blended over it.
struct Covered {
    uint64_t pass = 0;
    std::vector<std::pair<float, float>> ranges;
    bool Overlaps(float left, float right) const {
        for (const auto& [l, r] : ranges)
            if (left <= r + 1 && right >= l - 1) return true;
        return false;
    }
};
Covered covered;

}  // namespace

// Each row in the colour the band's triangles give its middle: the edge's colour, its alpha
// running out from the top to the bottom, laid over the ground's.
void SurfaceEdge::FillFlat(engine::DrawContext& ctx, const Flat& f, SDL_Color edge, SDL_Color ground) {
    // The pixels SDL fills: whole pixels towards zero, the rows whose middles lie inside.
    const int left = static_cast<int>(f.topLeft.x), right = static_cast<int>(f.right);
    const int top = static_cast<int>(f.topLeft.y), bottom = static_cast<int>(f.bottomLeft.y);
    for (int row = std::max(top, 0); row < std::min(bottom, ctx.height); ++row) {
        const float down = (static_cast<float>(row - top) + 0.5f) / static_cast<float>(bottom - top);
        const int alpha = static_cast<int>(static_cast<float>(edge.a) * (1 - down));
        const SDL_FRect rect{static_cast<float>(left), static_cast<float>(row), static_cast<float>(right - left), 1};
        // Tinted as the blend would be: the tint and the blend are both a mix of colours.
        const SDL_Color c = engine::GradientCache::Blended(ctx.Tinted(edge), alpha, ctx.Tinted(ground));
        ctx.FillOpaqueRects(&rect, 1, c, /*tinted=*/true);
    }
}

void SurfaceEdge::Draw(engine::DrawContext& ctx) {
    auto* mesh = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!mesh) return;
    const auto& v = mesh->mesh.Vertices();
    const auto& t = mesh->mesh.Triangles();
    const int vertexCount = static_cast<int>(v.size());
    SDL_Color top = engine::ToSdl(material ? material->GetColor() : color);
    SDL_Color low = top;
    low.a = 0;
    engine::Vec3 down{0, -thickness, 0};
    if (covered.pass != ctx.pass) {
        covered.pass = ctx.pass;
        covered.ranges.clear();  // keeps its room: no allocation a frame
    }

    // Over the opaque ground of its own mesh the band's colours are known: from the edge's
    // colour laid over the ground's at the top to the ground's at the bottom. It is then copied
    // from a strip of those colours, without a blend a pixel.
    const SDL_Color ground = engine::ToSdl(mesh->material ? mesh->material->GetColor() : engine::Color{});
    SDL_Texture* strip = nullptr;
    if (ctx.gradients && ctx.renderer && !ctx.alwaysBlend && ctx.cull.w == 0 && ground.a == 255) {
        const SDL_Color under = ctx.Tinted(ground);
        strip = ctx.gradients->Get(ctx.renderer, ctx.targetFormat, ctx.Tinted(top), under);
    }
    const float margin = 64;
    auto inReach = [&](SDL_FPoint p) {
        return p.x >= -margin && p.x <= ctx.width + margin && p.y >= -margin && p.y <= ctx.height + margin;
    };
    copied_.clear();
    float left = static_cast<float>(ctx.width), right = 0;
    // Each column of six indices starts with its surface edge, left to right.
    for (size_t k = 0; k + 5 < t.size(); k += 6) {
        const int l = t[k], r = t[k + 1];
        if (l < 0 || r < 0 || l >= vertexCount || r >= vertexCount) continue;
        engine::Vec3 a = transform().TransformPoint(v[l]), b = transform().TransformPoint(v[r]);
        if (engine::Distance(a, b) < 1e-4f) continue;
        SDL_Vertex p0{ctx.ToPixel(a), top, {0, 0}}, p1{ctx.ToPixel(b), top, {0, 0}};
        SDL_Vertex p2{ctx.ToPixel(b + down), low, {0, 0}}, p3{ctx.ToPixel(a + down), low, {0, 0}};
        const float x0 = std::min(p0.position.x, p1.position.x), x1 = std::max(p0.position.x, p1.position.x);
        if (x1 < 0 || x0 > static_cast<float>(ctx.width)) continue;  // out of view
        left = std::min(left, x0);
        right = std::max(right, x1);
        if (strip && inReach(p0.position) && inReach(p1.position) && inReach(p2.position) && inReach(p3.position) &&
            !covered.Overlaps(x0, x1)) {
            if (p0.position.y == p1.position.y && p2.position.y == p3.position.y) {
                // SDL draws such a pair of triangles as a texture copy of the texels its corners
                // name: flat, the band's rows are filled one by one instead.
                flat_.push_back({p0.position, p2.position, p1.position.x});
                continue;
            }
            // The same two triangles, so the same pixels; white, so the strip is copied as it is.
            const SDL_Color white{255, 255, 255, 255};
            const SDL_Vertex q0{p0.position, white, {0, 0}}, q1{p1.position, white, {0, 0}};
            const SDL_Vertex q2{p2.position, white, {0, 1}}, q3{p3.position, white, {0, 1}};
            copied_.insert(copied_.end(), {q0, q1, q2, q0, q2, q3});
            continue;
        }
        ctx.AddTriangle(p0, p1, p2);
        ctx.AddTriangle(p0, p2, p3);
    }
    if (!copied_.empty()) {
        ctx.Flush();  // what was queued before lies below
        SDL_RenderGeometry(ctx.renderer, strip, copied_.data(), static_cast<int>(copied_.size()), nullptr, 0);
    }
    for (const Flat& f : flat_) FillFlat(ctx, f, top, ground);
    flat_.clear();
    if (left <= right) covered.ranges.emplace_back(left, right);
}

}  // namespace environment
