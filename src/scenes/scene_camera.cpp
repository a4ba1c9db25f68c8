#include "camera/camera_follow.h"
#include "engine/render/camera.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"

namespace scenes {

// The main camera: a view of the course of a fixed size that glides from hole to hole.
CameraParts BuildCamera() {
    CameraParts parts;
    parts.object = Create("Main Camera", "MainCamera");
    auto* cam = parts.object->AddComponent<engine::Camera>();
    cam->orthographicSize = 25;
    parts.follow = parts.object->AddComponent<camera::CameraFollow>();
    return parts;
}

}  // namespace scenes
