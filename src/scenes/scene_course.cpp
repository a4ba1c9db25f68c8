#include "camera/camera_follow.h"
#include "course/ground_manager.h"
#include "course/origin_shifter.h"
#include "course/plane_gen.h"
#include "course/plane_gen3.h"
#include "engine/render/sprite_renderer.h"
#include "game/game_manager.h"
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
Generator* BuildGround(const char* name, Vec3 position, SceneAssets& assets) {
    GameObject* o = Create(name, name);
    o->layer = game::kGroundLayer.index;
    o->transform.localPosition = position;
    auto* edge = o->AddComponent<environment::SurfaceEdge>();
    edge->material = &assets.edgeMaterial;
    edge->sortingOrder = 1;
    auto* generator = o->AddComponent<Generator>();
    generator->colliderMaterial = &assets.groundGrip;
    generator->material = &assets.groundMaterial;
    return generator;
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
CourseParts BuildCourse(game::GameManager& gm, camera::CameraFollow& follow, SceneAssets& assets) {
    GameObject* groundGenerator = Create("GroundGenerator", "GroundGenerator");
    auto* groundManager = groundGenerator->AddComponent<course::GroundManager>();
    follow.groundManager = groundManager;
    follow.course = &gm.course;
    groundGenerator->AddComponent<course::OriginShifter>();

    auto* ground2 = BuildGround<course::PlaneGen2>("Ground2", {0, 0, 5}, assets);
    // The first generator's start segment is never played; it waits out of sight.
    auto* ground1 = BuildGround<course::PlaneGen1>("Ground1", {-1000, 0, 5}, assets);
    auto* bridge = BuildGround<course::PlaneGen3>("Ground3", {-2000, 0, 10}, assets);
    ground1->gameController = ground2->gameController = &gm;
    bridge->course = &gm.course;
    groundManager->groundHolder1 = ground1->gameObject();
    groundManager->groundHolder2 = ground2->gameObject();

    CourseParts parts;
    parts.holeCheckPoint = BuildHoleFlag(assets);
    return parts;
}

}  // namespace scenes
