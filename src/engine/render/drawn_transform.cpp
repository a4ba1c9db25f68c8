#include "engine/render/drawn_transform.h"

#include <cmath>

#include "engine/physics/physics.h"

namespace engine {

DrawnTransform::DrawnTransform(const Transform& transform, float stepFraction) {
    const PhysicsWorld* world = PhysicsWorld::Find();
    const Transform* t = &transform;
    for (; t && count_ < kMaxLevels; t = t->Parent()) {
        Vec3 position = t->localPosition;
        float rotation = t->localRotation;
        // A body writes its pose into its object's local pose after each step; the drawing
        // takes the pose between the last two steps in its place.
        const Rigidbody2D* body = world ? world->BodyOf(t->gameObject()) : nullptr;
        if (body && body->interpolate) {
            BodyPose pose = body->DrawnPose(stepFraction);
            position = {pose.position.x, pose.position.y, position.z};
            if (body->syncRotation) rotation = pose.angle * kRadToDeg;
        }
        // The same arithmetic as Transform::TransformPoint, so that an object no body carries
        // is drawn exactly where its transform puts it.
        float rad = rotation * kDegToRad;
        float yaw = t->localYaw * kDegToRad;
        levels_[count_++] = {position, std::cos(rad), std::sin(rad), std::cos(yaw), std::sin(yaw), t->localScale};
    }
    rest_ = t;
}

Vec3 DrawnTransform::Apply(const Level& level, Vec3 p) {
    float sx = p.x * level.scale.x, sy = p.y * level.scale.y, sz = p.z * level.scale.z;
    float x = level.cos * sx - level.sin * sy, y = level.sin * sx + level.cos * sy;
    return {level.position.x + level.yawCos * x + level.yawSin * sz, level.position.y + y,
            level.position.z + level.yawCos * sz - level.yawSin * x};
}

Vec3 DrawnTransform::Point(Vec3 local) const {
    for (int i = 0; i < count_; ++i) local = Apply(levels_[i], local);
    return rest_ ? rest_->TransformPoint(local) : local;
}

Vec3 DrawnTransform::Position() const {
    // The object's own origin, placed by its parents.
    Vec3 p = levels_[0].position;
    for (int i = 1; i < count_; ++i) p = Apply(levels_[i], p);
    return rest_ ? rest_->TransformPoint(p) : p;
}

}  // namespace engine
