#include "game/aim.h"

#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec3;

Aim AimFromDrag(Vec3 pressWorld, Vec3 pointerWorld, Vec3 pressPixel, Vec2 pointerPixel, Vec3 ball) {
    Aim aim;
    aim.angleDegrees = std::atan2(pointerPixel.y - pressPixel.y, pointerPixel.x - pressPixel.x) * engine::kRadToDeg;
    const float rad = aim.angleDegrees * engine::kDegToRad;
    // A world point one unit from the ball along the shot, less the ball.
    const Vec3 ahead{ball.x + -std::cos(rad), ball.y + -std::sin(rad), ball.z};
    aim.direction = (ahead - ball).xy().Normalized();
    aim.dragLength = engine::Distance(pointerWorld, pressWorld);
    return aim;
}

}  // namespace game
