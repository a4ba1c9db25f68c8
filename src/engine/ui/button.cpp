/*
 * Raises onClick only while the button is interactable and active; each enabling restarts the arm
 * delay.
 */
#include "engine/ui/button.h"

#include "engine/time/time.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/pointer_dispatch.h"

namespace engine::ui {

void Button::Click() {
    if (interactable && IsActiveAndEnabled()) onClick.Raise();
}

void Button::OnEnable() { shownAt_ = Time::time; }

// Counted in game time, so a time scale of 0 holds the delay.
bool Button::Armed() const { return Time::time - shownAt_ >= armDelay; }

void Button::OnDisable() {
    // Hidden mid-press: the press ends without a click.
    PointerDispatch::Forget(this);
    KeyboardFocus::Forget(this);
    held_ = over_ = false;
}

}  // namespace engine::ui
