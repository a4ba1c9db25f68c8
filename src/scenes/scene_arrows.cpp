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
    return arrows;
}

}  // namespace scenes
