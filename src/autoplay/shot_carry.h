#pragma once
#include "autoplay/drag_limits.h"
#include "autoplay/shot_flight.h"
#include "autoplay/shot_model.h"

namespace autoplay {

// The aiming errors a shot should forgive: of the drag's length (a fraction) and of its angle (degrees).
constexpr float kLengthError = 0.015f;
constexpr float kAngleError = 0.75f;

// A shot that carries into the cup: a launch angle, the drag whose flight drops through the middle
// of the cup's opening, and how far the flights of slightly wrong shots stay inside the opening
// (negative: some of them hit a rim or miss it).
struct Carry {
    float angle = 0, length = 0, margin = 0;
};

// Finds carries on the flight model alone, with no physics world: cheap enough to try every angle.
class CarryAim {
public:
    // `aimX`: where the flight should pass the height of the lower rim.
    CarryAim(const ShotSetup& setup, const ShotGround& ground, const DragLimits& limits, float aimX);

    // The carry at `angle` degrees, starting the search from the drag `guess`; false when the
    // flight cannot be brought down through the opening (a hill in the way, out of reach).
    bool Find(float angle, float guess, Carry& out) const;

private:
    // Where the flight passes the rim's height, past (positive) or short of (negative) the aim
    // along the shot; a ball that leaves the view counts as far too long, one that never takes
    // off or falls away as far too short.
    float Miss(float angle, float length) const;
    bool Solve(float angle, float guess, float& length) const;
    float Margin(float angle, float length) const;

    const ShotSetup& setup_;
    FlightModel model_;
    DragLimits limits_;
    float aimX_;
    float rimY_;
    float side_;  // +1 when the hole lies to the right of the ball
};

}  // namespace autoplay
