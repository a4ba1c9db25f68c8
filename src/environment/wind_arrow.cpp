/*
 * Sets the shaft's scale and picks the animation from the current hole's wind each frame; without
 * a current round the arrow stays as it was.
 */
#include "environment/wind_arrow.h"

#include <cmath>

#include "engine/ui/animator.h"
#include "game/round.h"

namespace environment {

void WindArrow::Awake() { anim = gameObject()->GetComponent<engine::ui::Animator>(); }

void WindArrow::Update() {
    const game::Round* round = game::Round::Current();
    if (!round) return;
    float w = round->HoleWind().Force();
    // The sign only picks the animation: a force of -3 gives 0.6 by default.
    if (body) body->transform.localScale = {bodyXscale * std::fabs(w), 1, 1};
    if (w == 0) {
        if (head) head->transform.localScale = {0, 0, 0};
        return;
    }
    if (head) head->transform.localScale = {1, 1, 1};
    // A state already playing runs on.
    if (anim) anim->Play(w > 0 ? "WindLeft" : "WindRight");
}

}  // namespace environment
