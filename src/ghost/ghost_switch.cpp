/*
 * Keeps the setting as a number in the preferences, written before Changed is raised so that a
 * listener reads the new choice.
 */
#include "ghost/ghost_switch.h"

#include "engine/store/preferences.h"
#include "engine/system/engine.h"

namespace ghost {

bool GhostSwitch::On() { return engine::Engine::Get().Preferences().GetInt(kPreference, 1) != 0; }

void GhostSwitch::Set(bool on) {
    engine::Engine::Get().Preferences().SetInt(kPreference, on ? 1 : 0);
    Changed.Raise(on);
}

}  // namespace ghost
