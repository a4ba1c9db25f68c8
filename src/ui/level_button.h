#pragma once
#include "engine/core/object.h"

namespace progression {
class MyLevelManager;
}

namespace ui {

// A level's button in a world's panel. While the lock image over it shows, a tap is refused
// with a short shake and a tick, as a locked level should; otherwise it clicks and the level is
// played at once.
class LevelButton : public engine::Component {
public:
    static constexpr const char* kShakeState = "Shake";

    int level = 0;
    engine::GameObject* lockImage = nullptr;
    progression::MyLevelManager* levels = nullptr;

    bool Locked() const;
    // The button's tap.
    void Press();
};

}  // namespace ui
