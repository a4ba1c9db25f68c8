#include "autoplay/shot_carry.h"

#include <algorithm>
#include <cmath>

#include "autoplay/bracket.h"
#include "autoplay/shot_force.h"

namespace autoplay {

namespace {

constexpr int kFlights = 14;          // flights of the model tried per angle
constexpr float kBracketStep = 1.1f;  // drags grow (or shrink) by this until the aim is bracketed
constexpr float kTolerance = 0.08f;   // a flight that passes this close to the aim is on it
constexpr float kFarMiss = 20;        // the miss of a flight that never comes down on the course

}  // namespace

CarryAim::CarryAim(const ShotSetup& setup, const ShotGround& ground, const DragLimits& limits, float aimX)
    : setup_(setup),
      model_(setup, ground),
      limits_(limits),
      aimX_(aimX),
      rimY_(std::min(setup.hole.leftRim.y, setup.hole.rightRim.y)),
      side_(setup.hole.bottom.x >= setup.ball.position.x ? 1.0f : -1.0f) {}

bool CarryAim::Find(float angle, float guess, Carry& out) const {
    float length = 0;
    if (!Solve(angle, guess, length)) return false;
    out = {angle, length, Margin(angle, length)};
    return true;
}

float CarryAim::Miss(float angle, float length) const {
    Landing l = model_.Fly(ShotForce(DragForShot(angle, length), setup_.forcePerUnit), rimY_);
    if (l.landed) return (l.point.x - aimX_) * side_;
    return l.reset ? kFarMiss : -kFarMiss;
}

// The flight is smooth in the drag: first a bracket of one drag too short and one too long, then
// false position inside it (halving while an end never came down, since its miss only says
// which side it is on).
bool CarryAim::Solve(float angle, float guess, float& length) const {
    const float maxLen = MaxDragLength(angle, limits_);
    float l0 = std::clamp(guess, kMinDragLength, maxLen);
    float e0 = Miss(angle, l0);
    int flights = 1;
    float l1 = l0, e1 = e0;
    while (std::fabs(e1) > kTolerance && (e1 > 0) == (e0 > 0)) {
        l0 = l1;
        e0 = e1;
        l1 = std::clamp(l0 * (e0 > 0 ? 1 / kBracketStep : kBracketStep), kMinDragLength, maxLen);
        if (l1 == l0 || ++flights > kFlights) return false;
        e1 = Miss(angle, l1);
    }
    Bracket bracket{std::min(l0, l1), std::max(l0, l1), l0 < l1 ? e0 : e1, l0 < l1 ? e1 : e0};
    length = l1;
    float miss = e1;
    while (std::fabs(miss) > kTolerance) {
        if (++flights > kFlights) return false;
        bool measured = std::fabs(bracket.missLo) < kFarMiss && std::fabs(bracket.missHi) < kFarMiss;
        length = measured ? bracket.FalsePosition(0.1f) : bracket.Middle();
        miss = Miss(angle, length);
        bracket.Narrow(length, miss);
    }
    return true;
}

float CarryAim::Margin(float angle, float length) const {
    const HoleSpec& h = setup_.hole;
    const float halfOpening = 0.5f * std::fabs(h.rightRim.x - h.leftRim.x) - setup_.ball.radius;
    const float centre = (0.5f * (h.leftRim.x + h.rightRim.x) - aimX_) * side_;
    const float dl[] = {1 + kLengthError, 1 - kLengthError, 1, 1};
    const float da[] = {0, 0, kAngleError, -kAngleError};
    float margin = halfOpening;
    for (int i = 0; i < 4; ++i) {
        float a = angle + da[i];
        float off = Miss(a, std::min(length * dl[i], MaxDragLength(a, limits_))) - centre;
        margin = std::min(margin, halfOpening - std::fabs(off));
    }
    return margin;
}

}  // namespace autoplay
