#include "camera/camera_controller.h"
#include "camera/camera_follow.h"
#include "camera/shake_on_hole_sunk.h"
#include "engine/render/camera.h"
#include "engine/render/world_blur.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"

namespace scenes {

// The main camera: a view of the course of a fixed size that glides from hole to hole. The glide
// moves the mount the camera hangs from, so that the camera's shake (a short one when a hole is
// sunk) rides on it. The blur goes on behind the pause menu and the dialogs. The camera's
// smooth follow is left without an object to follow: the glide frames the course.
CameraParts BuildCamera(const game::GameManager& gm) {
    CameraParts parts;
    engine::GameObject* mount = Create("CameraMount");
    parts.object = Create("Main Camera", "MainCamera", &mount->transform);
    auto* cam = parts.object->AddComponent<engine::Camera>();
    cam->orthographicSize = 25;
    parts.follow = parts.object->AddComponent<camera::CameraFollow>();
    parts.follow->mount = &mount->transform;
    parts.object->AddComponent<engine::BlurEffect>();
    auto* effects = parts.object->AddComponent<camera::CameraController>();
    effects->gameController = &gm;
    parts.object->AddComponent<camera::ShakeOnHoleSunk>()->controller = effects;
    return parts;
}

}  // namespace scenes
