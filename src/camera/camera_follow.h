#pragma once
#include "engine/render/camera.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "game/camera_def.h"
#include "game/camera_travel.h"
#include "game/course_def.h"

namespace course {
class GroundManager;
}

namespace camera {

// The main camera shows one segment at a time. It frames the first one at start, measuring the
// view width every segment is built with, and glides on to each new hole when one is sunk.
class CameraFollow : public engine::Component, public game::CameraTravel {
public:
    game::CameraDef def;  // the glide's tuning
    // The course being played: the camera frames its first tee and measures its segments' width.
    game::CourseDef* course = nullptr;
    course::GroundManager* groundManager = nullptr;
    engine::Camera* cam = nullptr;
    engine::Vec3 start{};  // where the camera rests between travels
    engine::GameObject* player = nullptr;
    // What the travel moves: a mount the camera hangs from, so that the camera's own effects
    // (the shake) ride on the glide; none: the camera's own object.
    engine::Transform* mount = nullptr;
    bool isMoving = false;  // a travel is in progress
    float height = 0;  // the view in world units
    float width = 0;

    void Move() override;
    bool IsTravelling() const override { return isMoving; }
    float GlideSeconds() const override { return def.smoothTime; }
    void MarkTravelling() override { isMoving = true; }

    // State of the running travel, readable by tests.
    float moveTime = 0;  // seconds the glide takes
    float cal = 0;  // how far the glide goes along x
    float startTime = 0;  // when the glide began
    engine::Vec3 target{};  // where the settling ends, above the new surface

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Transform& Moved() const { return mount ? *mount : transform(); }
    engine::Coroutine CRMoving(float moveTime, float cal);
};

}  // namespace camera
