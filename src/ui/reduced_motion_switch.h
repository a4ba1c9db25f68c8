#pragma once
#include "engine/core/object.h"

namespace ui {

// The settings' switch for less motion: shows whichever of its two buttons matches the choice.
class ReducedMotionSwitch : public engine::Component {
public:
    engine::GameObject* onButton = nullptr;
    engine::GameObject* offButton = nullptr;
    void Toggle();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool on);
};

}  // namespace ui
