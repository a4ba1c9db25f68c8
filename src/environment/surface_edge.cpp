#include "environment/surface_edge.h"

#include "engine/render/mesh_renderer.h"

namespace environment {

void SurfaceEdge::Draw(engine::DrawContext& ctx) {
    auto* mesh = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!mesh) return;
    const auto& v = mesh->mesh.Vertices();
    // A fan of n triangles has 3n indices; its surface runs over entries 0 .. n - 1.
    int surfaceEnd = static_cast<int>(mesh->mesh.Triangles().size()) / 3 - 1;
    surfaceEnd = std::min(surfaceEnd, static_cast<int>(v.size()) - 3);
    SDL_Color top = engine::ToSdl(material ? material->GetColor() : color);
    SDL_Color low = top;
    low.a = 0;
    engine::Vec3 down{0, -thickness, 0};
    for (int i = 0; i < surfaceEnd; ++i) {
        engine::Vec3 a = transform().TransformPoint(v[i]), b = transform().TransformPoint(v[i + 1]);
        if (engine::Distance(a, b) < 1e-4f) continue;
        SDL_Vertex p0{ctx.ToPixel(a), top, {0, 0}}, p1{ctx.ToPixel(b), top, {0, 0}};
        SDL_Vertex p2{ctx.ToPixel(b + down), low, {0, 0}}, p3{ctx.ToPixel(a + down), low, {0, 0}};
        ctx.AddTriangle(p0, p1, p2);
        ctx.AddTriangle(p0, p2, p3);
    }
}

}  // namespace environment
