/*
 * Shortens the ball's longest drag until its horizontal and vertical parts both fit the limits.
 */
#include "autoplay/drag_limits.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"

namespace autoplay {

float MaxDragLength(float angle, const DragLimits& limits) {
    float a = angle * engine::kDegToRad;
    float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    float m = limits.maxLength;
    // At 60 degrees with maxX 10, the cap is 10 / 0.5 = 20.
    if (c > 1e-4f) m = std::min(m, limits.maxX / c);
    if (s > 1e-4f) m = std::min(m, limits.maxY / s);
    return m;
}

}  // namespace autoplay
