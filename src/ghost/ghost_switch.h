#pragma once
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace ghost {

// The settings' GHOSTS switch, kept in the save: 1 on, 0 off, on until chosen. A game reads it
// as each hole begins; a race shows its rival whatever it says.
class GhostSwitch {
public:
    static constexpr std::string_view kPreference = "GhostPreference";
    static inline engine::Event<bool> Changed;
    static bool On();
    static void Set(bool on);
};

// The switch on the settings sheet: shows whichever of its two buttons ("GHOSTS: ON",
// "GHOSTS: OFF") matches the choice; either button's tap calls Toggle.
class GhostSwitchButtons : public engine::Component {
public:
    engine::GameObject* onButton = nullptr;
    engine::GameObject* offButton = nullptr;
    void Toggle() { GhostSwitch::Set(!GhostSwitch::On()); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool on);
};

}  // namespace ghost
