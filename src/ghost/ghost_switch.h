#pragma once
#include <string_view>

#include "engine/core/event.h"

namespace ghost {

// The settings' GHOSTS switch, kept in the save: 1 on, 0 off, on until chosen. A game reads it
// as each hole begins; a race shows its rival whatever it says. The settings sheet's row is an
// engine::ui::OnOffSwitch with isOn = GhostSwitch::On and onChange = GhostSwitch::Set.
class GhostSwitch {
public:
    static constexpr std::string_view kPreference = "GhostPreference";
    static inline engine::Event<bool> Changed;
    static bool On();
    static void Set(bool on);
};

}  // namespace ghost
