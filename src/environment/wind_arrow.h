#pragma once
#include "engine/core/object.h"

namespace engine::ui {
class Animator;
}

namespace environment {

// The wind's arrow: the shaft's length grows with the wind's strength, the head shows while
// there is wind, and the arrow plays "WindLeft" (positive wind, blowing towards negative x) or
// "WindRight". It keeps nothing between frames: each frame shows that frame's wind.
class WindArrow : public engine::Component {
public:
    engine::GameObject* body = nullptr;  // the shaft; its horizontal scale is the strength
    engine::GameObject* head = nullptr;
    engine::ui::Animator* anim = nullptr;  // on the arrow's own object
    float bodyXscale = 0.2f;  // the shaft's width per unit of the wind's force

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace environment
