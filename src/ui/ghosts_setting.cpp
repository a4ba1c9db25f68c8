/*
 * Reads and writes the ghost choice in the save, where a missing key counts as on.
 */
#include "ui/ghosts_setting.h"

#include "engine/store/preferences.h"
#include "engine/system/engine.h"

namespace ui {

bool GhostsOn() { return engine::Engine::Get().Preferences().GetInt(kGhostsKey, 1) != 0; }

void SetGhostsOn(bool on) { engine::Engine::Get().Preferences().SetInt(kGhostsKey, on ? 1 : 0); }

}  // namespace ui
