#pragma once
#include <limits>

#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace environment {

// The wind box's words beside the arrow: the wind's strength, or CALM when there is none.
class WindIndicator : public engine::Component {
public:
    engine::ui::Text* strength = nullptr;
    engine::GameObject* calmLabel = nullptr;  // shown when there is no wind

protected:
    void Update() override;

private:
    float shown_ = std::numeric_limits<float>::quiet_NaN();  // the wind the text shows; none yet
};

}  // namespace environment
