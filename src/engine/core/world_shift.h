#pragma once
#include "engine/core/event.h"
#include "engine/math/math.h"

namespace engine {

// The world moved back towards the origin. An endless course carries the ball ever further
// from it, where a float's step grows coarser than the physics' tolerance; now and then the
// game takes everything back by one whole offset, between two physics steps, and nothing a
// player sees or the game stores changes. The offset is a multiple of a power of two (see
// kUnit) so that subtracting it from a position near the ball is exact.
//
// Whatever holds world positions (a transform placed in the world, a stored point, a trail, a
// camera target) subscribes to Shifted in OnEnable and subtracts the offset from them; local
// positions under a parent that is moved need nothing. The engine's physics world moves its
// bodies first, through ShiftingModules, so every listener already sees the bodies in place.
struct WorldShift {
    static constexpr float kUnit = 1024;  // every offset is a whole number of these
    // Raised first: the engine's modules (the physics world).
    static inline Event<Vec3> ShiftingModules;
    // Raised next: every component holding world positions subtracts `offset` from them.
    static inline Event<Vec3> Shifted;

    // The whole offset, in units of kUnit, that takes `position` nearest the origin.
    static Vec3 OffsetToward(Vec3 position) {
        auto whole = [](float v) { return std::round(v / kUnit) * kUnit; };
        return {whole(position.x), whole(position.y), 0};
    }
    // How far along x the world has been moved back in all, for what must stay put on the
    // world as it was (the backdrop's whole pixels).
    static double ShiftedX() { return shiftedX_; }
    // Moves the world by -offset: call between physics steps, never inside one.
    static void Apply(Vec3 offset) {
        if (offset == Vec3{}) return;
        shiftedX_ += offset.x;
        ShiftingModules.Raise(offset);
        Shifted.Raise(offset);
    }

private:
    static inline double shiftedX_ = 0;
};

}  // namespace engine
