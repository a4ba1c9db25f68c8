#pragma once
#include "engine/object.h"

namespace ui {

// The simplest screen flow: a tap on the start screen begins the game, a tap after the end
// starts a new one, and the back key leaves a finished game for the start screen.
class TapToPlay : public engine::Component {
protected:
    void Update() override;
};

}  // namespace ui
