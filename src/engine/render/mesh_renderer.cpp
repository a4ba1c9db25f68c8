#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/render/drawn_transform.h"

namespace engine {

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    bounds_.min = bounds_.max = vertices_[0];
    for (const Vec3& v : vertices_) {
        bounds_.min = {std::min(bounds_.min.x, v.x), std::min(bounds_.min.y, v.y), std::min(bounds_.min.z, v.z)};
        bounds_.max = {std::max(bounds_.max.x, v.x), std::max(bounds_.max.y, v.y), std::max(bounds_.max.z, v.z)};
    }
}

void Mesh::Translate(Vec3 delta) {
    for (Vec3& v : vertices_) v = v + delta;
    // Bounds never calculated have equal corners and stay at zero.
    if (bounds_.min != bounds_.max) bounds_ = {bounds_.min + delta, bounds_.max + delta};
}

void MeshRenderer::Draw(DrawContext& ctx) {
    const auto& verts = mesh.Vertices();
    const auto& tris = mesh.Triangles();
    if (verts.empty() || tris.empty()) return;
    SDL_Color color = ToSdl(material ? material->GetColor() : Color{});
    pixels_.resize(verts.size());
    const DrawnTransform drawn(transform(), ctx.stepFraction);
    for (size_t i = 0; i < verts.size(); ++i) {
        Vec3 w = drawn.Point(verts[i]);
        pixels_[i] = {ctx.ToPixel(w), color, {0, 0}};
    }
    if (!columns || color.a != 255 || !ctx.renderer || ctx.alwaysBlend) {
        ctx.AddTriangles(pixels_.data(), static_cast<int>(pixels_.size()), tris.data(), static_cast<int>(tris.size()));
        return;
    }
    rows_.clear();
    const int vertexCount = static_cast<int>(pixels_.size());
    for (size_t k = 0; k + 5 < tris.size(); k += 6)
        if (!FillColumn(ctx, &tris[k], vertexCount)) ctx.AddTriangles(pixels_.data(), vertexCount, &tris[k], 6);
    ctx.FillOpaqueRects(rows_.data(), static_cast<int>(rows_.size()), color);
}

bool MeshRenderer::FillColumn(DrawContext& ctx, const int* t, int vertexCount) {
    for (int i = 0; i < 6; ++i)
        if (t[i] < 0 || t[i] >= vertexCount) return false;
    if (t[3] != t[0] || t[4] != t[2]) return false;
    const SDL_FPoint a = pixels_[t[0]].position, b = pixels_[t[1]].position;
    const SDL_FPoint belowB = pixels_[t[2]].position, belowA = pixels_[t[5]].position;
    if (belowA.x != a.x || belowB.x != b.x || belowA.y != belowB.y) return false;
    // SDL's software renderer puts a vertex on the whole pixel towards zero and fills the pixels
    // whose centres lie inside. Far from the view the triangles are clipped first, so there the
    // column is left to the triangles.
    const float margin = 64;
    auto inReach = [&](SDL_FPoint p) {
        return p.x >= -margin && p.x <= ctx.width + margin && p.y >= -margin && p.y <= ctx.height + margin;
    };
    if (a.x > b.x) return false;
    if (b.x < 0 || a.x > static_cast<float>(ctx.width) || std::min(a.y, b.y) > static_cast<float>(ctx.height) ||
        belowA.y < -margin)
        return true;  // nothing of it in view
    if (!inReach(a) || !inReach(b) || belowA.y < std::max(a.y, b.y)) return false;
    if (ctx.cull.w > 0 && ctx.OutsideCull({a.x, std::min(a.y, b.y)}, {b.x, belowA.y})) return true;
    const int xa = static_cast<int>(a.x), ya = static_cast<int>(a.y), xb = static_cast<int>(b.x), yb = static_cast<int>(b.y);
    if (xb <= xa) return true;  // no pixel centre between its sides
    const int lower = std::max(ya, yb);
    // Below the lower end of the surface every row is whole; clipped at the view's bottom.
    const int bottom = belowA.y > static_cast<float>(ctx.height) ? ctx.height : static_cast<int>(belowA.y);
    // In pieces narrower than 16 pixels: SDL fills wider rows with stores that bypass the cache,
    // several times slower here, where the frame is read again soon after.
    constexpr int kPiece = 15;
    if (bottom > lower)
        for (int x = xa; x < xb; x += kPiece)
            rows_.push_back({static_cast<float>(x), static_cast<float>(lower), static_cast<float>(std::min(kPiece, xb - x)),
                             static_cast<float>(bottom - lower)});
    if (ya != yb) {
        // The wedge between the surface and that row: the surface edge is the same edge, met
        // from the same side, as in the column's first triangle, so it takes the same pixels.
        const SDL_Color c = pixels_[t[0]].color;
        const SDL_Vertex p0{{static_cast<float>(xa), static_cast<float>(ya)}, c, {0, 0}};
        const SDL_Vertex p1{{static_cast<float>(xb), static_cast<float>(yb)}, c, {0, 0}};
        const SDL_Vertex corner{{static_cast<float>(ya < yb ? xa : xb), static_cast<float>(lower)}, c, {0, 0}};
        ctx.AddTriangle(p0, p1, corner);
    }
    return true;
}

}  // namespace engine
