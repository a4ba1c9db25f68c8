/*
 * Reads the terrain mesh anew at each draw, so the band follows whatever surface the mesh has at
 * that moment. Each surface edge becomes a quad that fades from the full colour at the surface to
 * nothing at its lower side.
 */
#include "environment/surface_edge.h"

#include "engine/render/mesh_renderer.h"

namespace environment {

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
    // Each column of six indices starts with its surface edge, left to right.
    for (size_t k = 0; k + 5 < t.size(); k += 6) {
        const int left = t[k], right = t[k + 1];
        if (left < 0 || right < 0 || left >= vertexCount || right >= vertexCount) continue;
        engine::Vec3 a = transform().TransformPoint(v[left]), b = transform().TransformPoint(v[right]);
        // Columns whose edge has shrunk to a point have no band to draw.
        if (engine::Distance(a, b) < 1e-4f) continue;
        SDL_Vertex p0{ctx.ToPixel(a), top, {0, 0}}, p1{ctx.ToPixel(b), top, {0, 0}};
        // The drop is added after the transform, so the band hangs straight down in world units
        // even if the object is turned or scaled.
        SDL_Vertex p2{ctx.ToPixel(b + down), low, {0, 0}}, p3{ctx.ToPixel(a + down), low, {0, 0}};
        ctx.AddTriangle(p0, p1, p2);
        ctx.AddTriangle(p0, p2, p3);
    }
}

}  // namespace environment
