/*
 * Turns held directions into an imaginary drag: Steer changes its angle and length, and DragEnd
 * finds its far end, opposite the shot.
 */
#include "game/key_aim.h"

#include <algorithm>
#include <cmath>

namespace game {

void KeyAim::Steer(engine::Vec2 held, float seconds) {
    shotDegrees = std::clamp(shotDegrees - held.x * kTurnDegreesPerSecond * seconds, -80.0f, 260.0f);
    // std::clamp needs a lower bound no higher than the upper, so a cap under 1.2 counts as 1.2.
    drag = std::clamp(drag + held.y * kDragPerSecond * seconds, kShortestDrag, std::max(longestDrag, kShortestDrag));
}

engine::Vec3 KeyAim::DragEnd(engine::Vec3 from) const {
    const float radians = shotDegrees * engine::kDegToRad;
    return {from.x - std::cos(radians) * drag, from.y - std::sin(radians) * drag, from.z};
}

}  // namespace game
