/*
 * Turns the course's events into labels on the screen. A ball going out or a hole being sunk shows
 * its label and sets a deadline, which Update checks each frame to hide the label again; -1 stands
 * for no deadline. The bonus label also flies to the strokes counter, and the height marker
 * follows the ball's position without any event.
 */
#include "environment/play_callouts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "course/plane_gen.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "environment/cup_burst.h"
#include "game/round.h"
#include "game/player_controller.h"
#include "engine/text/catalogue.h"
#include "engine/text/local_format.h"

namespace environment {

using engine::Time;

namespace {


void Pop(engine::GameObject* o) {
    if (!o) return;
    o->SetActive(true);
    if (auto* animator = o->GetComponent<engine::ui::Animator>()) animator->Play("Show");
}

}  // namespace

void PlayCallouts::OnEnable() {
    course::PlaneGen::BallOut.Subscribe(this, [this](float seconds) {
        outUntil_ = Time::time + seconds;
        Pop(outLabel);
    });
    course::PlaneGen::HoleSunk.Subscribe(this, [this](int shots, engine::Vec3 cup) { OnHoleSunk(shots, cup); });
}

void PlayCallouts::OnDisable() {
    course::PlaneGen::BallOut.Unsubscribe(this);
    course::PlaneGen::HoleSunk.Unsubscribe(this);
}

void PlayCallouts::OnHoleSunk(int shots, engine::Vec3 cup) {
    celebrationUntil_ = Time::time + celebrationSeconds;
    if (shots == 1) Pop(holeInOneLabel);
    if (bonusText)
        if (const game::Round* round = game::Round::Current())
            bonusText->SetText("+" + std::to_string(round->Rules().strokesPerSunkHole));
    Pop(bonusLabel);
    if (engine::Camera* cam = engine::Camera::Main()) {
        // Just above the cup, where the eye is.
        engine::Vec3 v = cam->WorldToViewportPoint({cup.x, cup.y + 1.5f, cup.z});
        // Viewport y is 1 at the top edge, so offsets run negative downwards: (0.5, 0.25) becomes
        // (270, -720) at the default reference size.
        bonusFrom_ = {v.x * referenceWidth, (v.y - 1) * referenceHeight};
        bonusSince_ = Time::time;
        // Placed at once, so the label does not wait for the next Update to reach the cup.
        PlaceBonus(bonusFrom_);
    }
    if (burst) burst->Play(cup);
}

engine::Vec2 PlayCallouts::BonusFlightPoint(engine::Vec2 from, engine::Vec2 to, float f) {
    // Clamped, so a late frame lands on the counter instead of turning back from it; half the time
    // already covers 0.75 of the way.
    f = std::clamp(f, 0.0f, 1.0f);
    float eased = 1 - (1 - f) * (1 - f);
    return engine::Lerp(from, to, eased);
}

void PlayCallouts::PlaceBonus(engine::Vec2 middle) {
    auto* rect = bonusLabel ? bonusLabel->GetComponent<engine::ui::UIRect>() : nullptr;
    if (!rect) return;
    // The offset places the pivot, so the wanted middle is converted: with a pivot of 0 and a
    // width of 100, x is middle.x - 50.
    rect->offset = {middle.x - (0.5f - rect->pivot.x) * rect->size.x, middle.y - (0.5f - rect->pivot.y) * rect->size.y};
}

void PlayCallouts::UpdateBonusFlight() {
    if (bonusSince_ < 0) return;
    float f = static_cast<float>(Time::time - bonusSince_) / bonusFlightSeconds;
    PlaceBonus(BonusFlightPoint(bonusFrom_, strokeCounter, f));
    if (f < 1) return;
    // Arrived: it becomes part of the count.
    bonusSince_ = -1;
    // With the default times this comes after 0.7 s, ahead of the celebration's deadline at 1.4 s.
    engine::SetShown(bonusLabel, false);
}

void PlayCallouts::Update() {
    if (outUntil_ >= 0 && Time::time >= outUntil_) {
        outUntil_ = -1;
        engine::SetShown(outLabel, false);
    }
    if (celebrationUntil_ >= 0 && Time::time >= celebrationUntil_) {
        celebrationUntil_ = -1;
        engine::SetShown(holeInOneLabel, false);
        engine::SetShown(bonusLabel, false);
    }
    UpdateBonusFlight();
    UpdateHeightMarker();
}

void PlayCallouts::UpdateHeightMarker() {
    engine::Camera* cam = engine::Camera::Main();
    if (!heightMarker || !cam || !ball) return;
    engine::Vec3 at = ball->transform().Position();
    engine::Vec3 v = cam->WorldToViewportPoint(at);
    // A ball above the view but past its left or right side gets no marker.
    bool above = v.y > 1 && v.x > 0 && v.x < 1;
    engine::SetShown(heightMarker->gameObject(), above);
    if (!above) return;
    heightMarker->offset.x = (v.x - 0.5f) * referenceWidth;
    // The height above the top edge of the view, in whole metres (a world unit is a metre).
    float top = cam->ViewportToWorldPoint({0.5f, 1, 0}).y;
    int metres = static_cast<int>(std::lround(at.y - top));
    // The text is built again only when the rounded height changes: going from 2.4 to 2.6 turns 2
    // into 3.
    if (heightText && metres != shownHeight_) {
        heightText->SetText(engine::Fill(engine::Tr("{n} m"), "n", engine::LocalNumber(metres)));
        shownHeight_ = metres;
    }
}

}  // namespace environment
