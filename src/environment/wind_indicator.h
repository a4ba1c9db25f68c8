#pragma once
#include <limits>

#include "engine/core/object.h"

namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace environment {

// The wind box of the in-game screen: an arrow that points where the wind blows and its
// strength. A positive wind force blows towards negative x.
class WindIndicator : public engine::Component {
public:
    engine::ui::Animator* arrow = nullptr;   // plays "WindLeft" or "WindRight"
    engine::GameObject* arrowObject = nullptr;
    engine::ui::Text* strength = nullptr;
    engine::GameObject* calmLabel = nullptr;  // shown when there is no wind

protected:
    void Update() override;

private:
    float shown_ = std::numeric_limits<float>::quiet_NaN();  // the wind the text shows; none yet
};

}  // namespace environment
