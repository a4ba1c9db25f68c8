#pragma once
#include "game/ball_def.h"

namespace autoplay {

// How far a drag may reach: it has to fit on the screen, in world units along each axis, and
// no drag counts for more than the ball's cap.
struct DragLimits {
    float maxX = 25;
    float maxY = 25;
    float maxLength = game::BallDef{}.maxDrag;
};

// The longest drag towards `angle` degrees that fits the limits.
float MaxDragLength(float angle, const DragLimits& limits);
// The shortest drag tried, in world units: longer than the game's dead zone (15 pixels of a
// 960-pixel view 50 units high is 0.78 units), inside which a release is no shot.
constexpr float kMinDragLength = 0.9f;

}  // namespace autoplay
