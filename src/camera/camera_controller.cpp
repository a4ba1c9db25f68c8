#include "camera/camera_controller.h"

#include "engine/render/world_blur.h"
#include "engine/time/time.h"
#include "game/game_manager.h"

namespace camera {

using engine::Time;
using engine::Vec3;

void CameraController::Start() {
    blurComp = gameObject()->GetComponent<engine::BlurEffect>();
    DisableBlur();
    if (playerTransform) originalDistance = transform().Position() - playerTransform->Position();
}

void CameraController::Update() {
    if (!gameController || gameController->GetGameState() != game::GameState::Playing || !playerTransform) return;
    Vec3 goal = playerTransform->Position() + originalDistance;
    transform().SetPosition(engine::SmoothDamp(transform().Position(), goal, velocity, smoothTime, Time::deltaTime));
}

void CameraController::EnableBlur() {
    if (blurComp) blurComp->SetEnabled(true);
}

void CameraController::DisableBlur() {
    if (blurComp) blurComp->SetEnabled(false);
}

bool CameraController::BlurEnabled() const { return blurComp && blurComp->Enabled(); }

void CameraController::FixPosition() {
    if (playerTransform) transform().SetPosition(playerTransform->Position() + originalDistance);
}

void CameraController::ShakeCamera() { StartCoroutine(Shake()); }

// The shake moves the camera within its parent, so that it rides on whatever moves the parent
// (the glide from hole to hole) and ends exactly where that puts the camera.
engine::Coroutine CameraController::Shake() {
    originalPos = transform().localPosition;
    currentShakeDuration = shakeDuration;
    while (currentShakeDuration > 0) {
        transform().SetLocalPosition(originalPos + shakeRandom.InsideUnitSphere() * shakeAmount);
        currentShakeDuration -= Time::deltaTime * decreaseFactor;
        co_await engine::NextFrame{};
    }
    transform().SetLocalPosition(originalPos);
}

}  // namespace camera
