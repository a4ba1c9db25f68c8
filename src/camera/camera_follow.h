#pragma once
#include "engine/render/camera.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "game/camera_travel.h"

namespace course {
class GroundManager;
}

namespace camera {

// The main camera shows one segment at a time. It frames the first one at start, measuring the
// view width every segment is built with, and glides on to each new hole when one is sunk.
class CameraFollow : public engine::Component, public game::CameraTravel {
public:
    course::GroundManager* groundManager = nullptr;
    engine::Camera* cam = nullptr;
    engine::Vec3 start{};
    engine::GameObject* player = nullptr;
    bool isMoving = false;  // a travel is in progress
    float height = 0;
    float width = 0;

    void Move() override;
    bool IsTravelling() const override { return isMoving; }
    void MarkTravelling() override { isMoving = true; }

    // State of the running travel, readable by tests.
    float moveTime = 0;
    float cal = 0;
    float startTime = 0;
    engine::Vec3 target{};

protected:
    void Start() override;

private:
    engine::Coroutine CRMoving(float moveTime, float cal);
};

}  // namespace camera
