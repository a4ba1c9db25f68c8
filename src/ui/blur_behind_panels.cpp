/*
 * Checks every frame whether a panel or an alert is open and switches the camera's blur to match.
 */
#include "ui/blur_behind_panels.h"

#include "camera/camera_controller.h"
#include "engine/render/camera.h"
#include "services/native_ui.h"
#include "services/reduced_motion.h"

namespace ui {

void BlurBehindPanels::Update() {
    if (!cameraEffects)
        if (engine::Camera* cam = engine::Camera::Main())
            cameraEffects = cam->gameObject()->GetComponent<camera::CameraController>();
    if (!cameraEffects) return;
    bool covered = services::NativeUI::IsShowingAlert();
    for (engine::GameObject* panel : panels) covered = covered || (panel && panel->ActiveInHierarchy());
    covered = covered && !services::ReducedMotion::IsOn();  // a still picture behind the panel instead
    // Compared with the camera's own state as well as the last request, so a blur changed
    // elsewhere is set again on the next frame.
    if (covered == blurred_ && covered == cameraEffects->BlurEnabled()) return;
    blurred_ = covered;
    if (covered)
        cameraEffects->EnableBlur();
    else
        cameraEffects->DisableBlur();
}

}  // namespace ui
