#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "progression/character_manager.h"
#include "scenes/character_looks.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_parts.h"

namespace scenes {

bool BallWearsCharacterLook() {
    const auto& catalogue = CharacterCatalogue();
    const progression::CharacterTemplate* chosen = progression::CharacterManager::Chosen(catalogue);
    return chosen && chosen->picture && !catalogue.empty() && chosen != &catalogue.front();
}

// The chosen character's look on the ball: its picture on the ball's spinning visual, one ball
// across, and its colour on the streak behind it. The plain ball (the first character) wears the
// course theme's ball and trail colours instead; any other keeps its own (see BuildCourseLook).
void DressBallAsChosenCharacter(engine::GameObject& ball) {
    const progression::CharacterTemplate* chosen = progression::CharacterManager::Chosen(CharacterCatalogue());
    if (!chosen || !chosen->picture) return;
    if (engine::Transform* visual = ball.transform.Find("Visual")) {
        auto* picture = visual->gameObject()->GetComponent<engine::SpriteRenderer>();
        picture->sprite = chosen->picture;
        visual->localScale = {2 * kBallRadius, 2 * kBallRadius, 1};
    }
    if (auto* trail = ball.GetComponent<engine::TrailRenderer>()) {
        trail->startColor = chosen->trailColor;
        trail->endColor = {chosen->trailColor.r, chosen->trailColor.g, chosen->trailColor.b, 0};
    }
}

}  // namespace scenes
