#pragma once
#include "engine/math/math.h"

namespace game {

// An aim made with the arrow keys, the pad or a stick instead of a drag: the shot's direction
// and its drag length, turned and stretched while the directions are held. Left and right turn
// the shot, up and down set its force. The drag it stands for runs from the ball the other way,
// as long as a touch drag may be: up to the ball's cap, so the keys reach the full-force shot too.
struct KeyAim {
    static constexpr float kTurnDegreesPerSecond = 75;
    static constexpr float kDragPerSecond = 4;      // world units of drag per second held
    static constexpr float kShortestDrag = 1.2f;    // world units: just out of the dead zone

    float shotDegrees = 45;  // 0 along the ground to the right, 90 straight up
    float drag = 3;          // world units
    float longestDrag = 18;  // world units: the ball's cap (BallDef::maxDrag)

    void Steer(engine::Vec2 held, float seconds);
    // Where the pointer of the same drag would be, from the world point where it began.
    engine::Vec3 DragEnd(engine::Vec3 from) const;
};

}  // namespace game
