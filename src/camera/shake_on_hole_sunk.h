#pragma once
#include "engine/core/object.h"

namespace camera {

class CameraController;

// A sunk hole gives the camera a short shake.
class ShakeOnHoleSunk : public engine::Component {
public:
    CameraController* controller = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace camera
