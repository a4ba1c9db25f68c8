#pragma once
#include <array>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

// Where an object is drawn this frame. That is its transform, except for an object carried by
// a physics body (the body's own object and everything below it): the body's part of the chain
// is placed between the body's last two physics steps, `stepFraction` of the way (the part of a
// step that game time has run past the latest one). The ball then moves evenly on screen at any
// frame rate while its physics keeps the fixed step. Game logic keeps reading the transform
// itself; only drawing goes through here.
class DrawnTransform {
public:
    DrawnTransform(const Transform& transform, float stepFraction);

    // A local point of the object -> the world point it is drawn at (Transform::TransformPoint).
    Vec3 Point(Vec3 local) const;
    // The object's origin as drawn (Transform::Position).
    Vec3 Position() const;

private:
    // One transform of the chain with its pose as drawn, innermost first.
    struct Level {
        Vec3 position;
        float cos, sin;
        float yawCos, yawSin;  // the turn about the vertical axis
        Vec3 scale;
    };
    static Vec3 Apply(const Level& level, Vec3 local);
    // Ancestors further up than this are taken as their transforms say.
    static constexpr int kMaxLevels = 16;
    std::array<Level, kMaxLevels> levels_;
    int count_ = 0;
    const Transform* rest_ = nullptr;
};

}  // namespace engine
