#pragma once
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace game {
struct CourseDef;
}

namespace course {

// The bridging mesh: a snapshot of the segment just completed, kept drawn and solid behind the
// ball while its generator is moved ahead and rebuilt.
class PlaneGen3 : public engine::Component {
public:
    std::shared_ptr<std::vector<engine::Vec3>> vertices;  // the completed segment's own array
    engine::MeshRenderer* meshRenderer = nullptr;
    engine::PolygonCollider2D* pCollider = nullptr;
    engine::PhysicsMaterial2D* colliderMaterial = nullptr;
    const game::CourseDef* course = nullptr;      // the course whose segments it snapshots
    const engine::Material* material = nullptr;  // the ground's look, from the scene

    // Takes up the completed segment: its outline's entries (the same array, not a copy) and
    // where its generator stands.
    void Generate(std::shared_ptr<std::vector<engine::Vec3>> completed, engine::Vec3 position);
    // The world moved back by `offset`: the snapshot's place along x, its heights, mesh and collider.
    void Shifted(engine::Vec3 offset);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::vector<engine::Vec2> colliderPoints_;
    std::vector<engine::Vec3> meshVertices_;
    std::vector<int> triangles_;
};

}  // namespace course
