#pragma once
#include <string_view>

namespace ghost {

// The settings' GHOSTS switch, kept in the save: 1 on, 0 off, on until chosen. The settings
// sheet's row reads and writes it here; a game reads it as each hole begins.
class GhostSwitch {
public:
    static constexpr std::string_view kPreference = "GhostPreference";
    static bool On();
    static void Set(bool on);
};

}  // namespace ghost
