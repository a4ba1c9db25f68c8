/*
 * Holds no copy of the choice: Toggle stores the opposite of what IsOn reads, then Show reads it
 * back to pick the button.
 */
#include "ui/ghosts_switch.h"

#include "engine/store/preferences.h"
#include "engine/system/engine.h"

namespace ui {

bool GhostsSwitch::IsOn() { return engine::Engine::Get().Preferences().GetInt(kKey, 1) != 0; }

void GhostsSwitch::Toggle() {
    engine::Engine::Get().Preferences().SetInt(kKey, IsOn() ? 0 : 1);
    Show();
}

void GhostsSwitch::OnEnable() { Show(); }

void GhostsSwitch::Show() {
    const bool on = IsOn();
    if (onButton) onButton->SetActive(on);
    if (offButton) offButton->SetActive(!on);
}

}  // namespace ui
