#include "engine/render/sprite_renderer.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"

namespace scenes {

using engine::GameObject;

namespace {

GameObject* BuildArrowPart(const char* name, GameObject& arrow, const engine::Sprite& sprite) {
    GameObject* part = Create(name, "", &arrow.transform);
    auto* renderer = part->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = &sprite;
    renderer->sortingOrder = 11;
    return part;
}

}  // namespace

// The drag arrow turns with the drag; its body stretches with the drag's length.
AimArrows BuildAimArrows(const SceneAssets& assets) {
    AimArrows arrows;
    arrows.dragArrow = Create("DragArrow");
    GameObject* arrowBody = BuildArrowPart("Body", *arrows.dragArrow, assets.arrowBody);
    arrowBody->transform.localPosition = {-kBallRadius * 1.3f, 0, 0};
    BuildArrowPart("Head", *arrows.dragArrow, assets.arrowHead);
    arrows.targetArrow = Create("TargetArrow", "", &arrowBody->transform);
    arrows.targetArrow->transform.localPosition = {-1, 0, 0};
    // The shot flies from the ball towards this marker, which sits behind the drag.
    arrows.inviArrow = Create("InviArrow");
    arrows.targetInArrow = Create("TargetInArrow", "", &arrows.inviArrow->transform);
    arrows.targetInArrow->transform.localPosition = {-1, 0, 0};
    return arrows;
}

}  // namespace scenes
