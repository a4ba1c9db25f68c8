/*
 * Holds mesh geometry with its bounding box, and on each draw turns the vertices into pixel
 * positions through the interpolated transform, in one material colour. DrawContext then checks
 * the indices, clips and queues the triangles.
 */
#include "engine/render/mesh_renderer.h"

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
    // Kept between frames, so it allocates only when the vertex count outgrows its capacity.
    pixels_.resize(verts.size());
    const DrawnTransform drawn(transform(), ctx.stepFraction);
    for (size_t i = 0; i < verts.size(); ++i) {
        Vec3 w = drawn.Point(verts[i]);
        pixels_[i] = {ctx.ToPixel(w), color, {0, 0}};
    }
    ctx.AddTriangles(pixels_.data(), static_cast<int>(pixels_.size()), tris.data(), static_cast<int>(tris.size()));
}

}  // namespace engine
