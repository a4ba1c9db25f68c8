#pragma once
#include "engine/core/object.h"

namespace ui {

// GHOSTS in the settings: whether a game shows the ghost ball of the best one, kept in the save
// under "GhostPreference" (1 on, 0 off; on until the player turns it off). Shows whichever of
// its two buttons matches the choice.
class GhostsSwitch : public engine::Component {
public:
    static constexpr const char* kKey = "GhostPreference";
    static bool IsOn();

    engine::GameObject* onButton = nullptr;
    engine::GameObject* offButton = nullptr;
    void Toggle();

protected:
    void OnEnable() override;

private:
    void Show();
};

}  // namespace ui
