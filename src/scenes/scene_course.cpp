#include "camera/camera_follow.h"
#include "course/ground_manager.h"
#include "course/origin_shifter.h"
#include "course/plane_gen.h"
#include "course/plane_gen3.h"
#include "engine/render/sprite_renderer.h"
#include "environment/surface_edge.h"
#include "game/layers.h"
#include "scenes/palette.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"

namespace scenes {

using engine::GameObject;
using engine::Vec3;

namespace {

// A stretch of ground, tagged with its own name, on the ground layer: its surface drawn with a
// grass edge, and the generator that shapes it.
template <typename Generator>
GameObject* BuildGround(const char* name, Vec3 position, SceneAssets& assets) {
    GameObject* o = Create(name, name);
    o->layer = game::kGroundLayer.index;
    o->transform.localPosition = position;
    auto* edge = o->AddComponent<environment::SurfaceEdge>();
    edge->material = &assets.edgeMaterial;
    edge->sortingOrder = 1;
    o->AddComponent<Generator>()->colliderMaterial = &assets.groundGrip;
    return o;
}

// The flag and the cup of the hole being played.
GameObject* BuildHoleFlag(const SceneAssets& assets) {
    GameObject* flag = Create("HoleCheckPoint");
    flag->transform.localPosition = {0, 0, 5};
    auto* flagSprite = flag->AddComponent<engine::SpriteRenderer>();
    flagSprite->sprite = &assets.flag;
    flagSprite->sortingOrder = 2;
    return flag;
}

}  // namespace

// Two generators take turns at the segment being played; the third keeps the segment just
// completed standing as the bridging mesh while its generator moves ahead.
CourseParts BuildCourse(camera::CameraFollow& follow, SceneAssets& assets) {
    GameObject* groundGenerator = Create("GroundGenerator", "GroundGenerator");
    auto* groundManager = groundGenerator->AddComponent<course::GroundManager>();
    follow.groundManager = groundManager;
    groundGenerator->AddComponent<course::OriginShifter>();

    GameObject* ground2 = BuildGround<course::PlaneGen2>("Ground2", {0, 0, 5}, assets);
    // The first generator's start segment is never played; it waits out of sight.
    GameObject* ground1 = BuildGround<course::PlaneGen1>("Ground1", {-1000, 0, 5}, assets);
    BuildGround<course::PlaneGen3>("Ground3", {-2000, 0, 10}, assets);
    groundManager->groundHolder1 = ground1;
    groundManager->groundHolder2 = ground2;

    CourseParts parts;
    parts.holeCheckPoint = BuildHoleFlag(assets);
    return parts;
}

}  // namespace scenes
