#include "engine/render/sprite_renderer.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"

namespace scenes {

using engine::GameObject;

namespace {

// The arrow's fills over its edges: the edges of one part never cover the other's fill.
constexpr int kArrowEdgeOrder = 11, kArrowFillOrder = 12;

GameObject* BuildArrowPart(const char* name, GameObject& arrow, const engine::Sprite& sprite,
                           const engine::Sprite& edge) {
    GameObject* part = Create(name, "", &arrow.transform);
    auto* renderer = part->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = &sprite;
    renderer->sortingOrder = kArrowFillOrder;
    auto* edgeRenderer = Create("Edge", "", &part->transform)->AddComponent<engine::SpriteRenderer>();
    edgeRenderer->sprite = &edge;
    edgeRenderer->sortingOrder = kArrowEdgeOrder;
    return part;
}

}  // namespace

// The drag arrow turns with the drag; its body stretches with the drag's length.
AimArrows BuildAimArrows(const SceneAssets& assets) {
    AimArrows arrows;
    arrows.dragArrow = Create("DragArrow");
    GameObject* arrowBody = BuildArrowPart("Body", *arrows.dragArrow, assets.arrowBody, assets.arrowBodyEdge);
    arrowBody->transform.localPosition = {-kBallRadius * 1.3f, 0, 0};
    BuildArrowPart("Head", *arrows.dragArrow, assets.arrowHead, assets.arrowHeadEdge);
    return arrows;
}

}  // namespace scenes
