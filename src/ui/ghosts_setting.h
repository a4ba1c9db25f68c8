#pragma once
// GHOSTS in the settings: whether a game shows the ghost ball of the best one, kept in the save
// under "GhostPreference" (1 on, 0 off; on until the player turns it off).

namespace ui {

inline constexpr const char* kGhostsKey = "GhostPreference";
bool GhostsOn();
void SetGhostsOn(bool on);

}  // namespace ui
