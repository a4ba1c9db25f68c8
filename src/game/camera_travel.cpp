/*
 * Finds the travel component beside the main camera, giving nullptr when either is absent.
 */
#include "game/camera_travel.h"

#include "engine/render/camera.h"

namespace game {

CameraTravel* CameraTravel::OfMainCamera() {
    engine::Camera* cam = engine::Camera::Main();
    return cam ? cam->gameObject()->GetComponent<CameraTravel>() : nullptr;
}

}  // namespace game
