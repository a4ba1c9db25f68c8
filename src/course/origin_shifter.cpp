/*
 * Turns hand-over events into at most one distance check each: the event only sets a flag, which a
 * later Update clears before measuring how far out the ball lies.
 */
#include "course/origin_shifter.h"

#include <cmath>

#include "course/plane_gen.h"
#include "engine/core/world_shift.h"
#include "engine/system/engine.h"

namespace course {

void OriginShifter::OnEnable() {
    PlaneGen::HandedOver.Subscribe(this, [this] { handedOver_ = true; });
}

void OriginShifter::OnDisable() { PlaneGen::HandedOver.Unsubscribe(this); }

void OriginShifter::Start() { player = engine::Engine::Get().FindWithTag("Player"); }

void OriginShifter::Update() {
    // Not inside the hand-over itself: its listeners are still being handed the world as it was.
    if (!handedOver_) return;
    handedOver_ = false;
    ShiftIfFar();
}

engine::Vec3 OriginShifter::ShiftIfFar() {
    if (!player) return {};
    engine::Vec3 p = player->transform.Position();
    // Each axis counts alone, and the limit itself is still near: at 8000, a ball at (7900, 7900)
    // stays, one at (100, 8001) shifts the world.
    if (std::fabs(p.x) <= shiftDistance && std::fabs(p.y) <= shiftDistance) return {};
    engine::Vec3 offset = engine::WorldShift::OffsetToward(p);
    engine::WorldShift::Apply(offset);
    ++shifts_;
    return offset;
}

}  // namespace course
