#include "engine/ui/on_off_switch.h"

namespace engine::ui {

void OnOffSwitch::Toggle() {
    if (onChange) onChange(!(isOn && isOn()));
    Show();
}

void OnOffSwitch::OnEnable() { Show(); }

void OnOffSwitch::Update() { Show(); }

void OnOffSwitch::Show() {
    // Showing an object already shown does nothing, so this can follow the setting every frame.
    const bool on = isOn && isOn();
    SetShown(onButton, on);
    SetShown(offButton, !on);
}

}  // namespace engine::ui
