/*
 * While enabled, listens for the sunk-hole event and has the assigned camera controller shake;
 * without a controller nothing happens.
 */
#include "camera/shake_on_hole_sunk.h"

#include "camera/camera_controller.h"
#include "course/plane_gen.h"

namespace camera {

void ShakeOnHoleSunk::OnEnable() {
    course::PlaneGen::HoleSunk.Subscribe(this, [this](int, engine::Vec3) {
        if (controller) controller->ShakeCamera();
    });
}

void ShakeOnHoleSunk::OnDisable() { course::PlaneGen::HoleSunk.Unsubscribe(this); }

}  // namespace camera
