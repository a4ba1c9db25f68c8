/*
 * Turns a segment's outline entries into a mesh and collider that can stay in place by themselves.
 * Start adds the renderer and collider, Generate fills both through BuildOutline, and Shifted
 * carries them along when the world moves. Generate uses both unchecked, so Start has to run
 * first, with the course already set.
 */
#include "course/plane_gen3.h"

#include <utility>

#include "course/segment_outline.h"
#include "engine/core/world_shift.h"
#include "engine/system/engine.h"
#include "game/course_def.h"

namespace course {

using engine::Engine;

void PlaneGen3::OnEnable() {
    engine::WorldShift::Shifted.Subscribe(this, [this](engine::Vec3 offset) { Shifted(offset); });
}

void PlaneGen3::OnDisable() { engine::WorldShift::Shifted.Unsubscribe(this); }

void PlaneGen3::Shifted(engine::Vec3 offset) {
    // The array it was built from belongs to its generator, which moves it; the mesh and the
    // collider are this snapshot's own.
    engine::Vec3 p = transform().Position();
    // The offset is split: for (100, 5) the transform goes 100 to the left and keeps its y, while
    // the points drop by 5.
    transform().SetPosition({p.x - offset.x, p.y, p.z});
    const engine::Vec3 down{0, -offset.y, 0};
    // The subscription starts in OnEnable but Start adds these components, so both can still be
    // null here.
    if (meshRenderer) meshRenderer->mesh.Translate(down);
    if (pCollider) pCollider->TranslatePath(down.xy());
    for (engine::Vec2& c : colliderPoints_) c = c + down.xy();
}

void PlaneGen3::Start() {
    vertices = std::make_shared<std::vector<engine::Vec3>>(VertexCount(course->levelComplicated, course->complicatedOfHole));
    meshRenderer = gameObject()->AddComponent<engine::MeshRenderer>();
    meshRenderer->columns = true;  // built by BuildOutline
    pCollider = gameObject()->AddComponent<engine::PolygonCollider2D>();
    if (colliderMaterial) pCollider->SetMaterial(colliderMaterial);
}

void PlaneGen3::Generate(std::shared_ptr<std::vector<engine::Vec3>> completed, engine::Vec3 position) {
    transform().SetPosition({position.x, position.y, 10});
    // Later writes to this shared array do not reach the buffers built below until the next
    // Generate.
    vertices = std::move(completed);
    int L = course->levelComplicated, H = course->complicatedOfHole;
    const auto& v = *vertices;
    BuildOutline(v, L, H, colliderPoints_, meshVertices_, triangles_);
    meshRenderer->mesh.SetVertices(meshVertices_);
    meshRenderer->mesh.SetTriangles(triangles_);
    pCollider->SetPath(colliderPoints_);
    if (material) meshRenderer->material = material;
    meshRenderer->mesh.RecalculateBounds();
}

}  // namespace course
