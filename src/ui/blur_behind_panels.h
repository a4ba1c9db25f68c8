#pragma once
#include <vector>

#include "engine/core/object.h"

namespace camera {
class CameraController;
}

namespace ui {

// Blurs the course behind the panels that stop play or ask something (the pause menu, the
// settings, the reward screen) and behind the phone's alerts (leaving the game, rating it).
class BlurBehindPanels : public engine::Component {
public:
    std::vector<engine::GameObject*> panels;
    camera::CameraController* cameraEffects = nullptr;  // none: the main camera's

protected:
    void Update() override;

private:
    bool blurred_ = false;
};

}  // namespace ui
