/*
 * Toggle changes only the shared setting; the two buttons are set from its Changed event, so they
 * also follow a change announced from elsewhere.
 */
#include "ui/reduced_motion_switch.h"

#include "services/reduced_motion.h"

namespace ui {

using services::ReducedMotion;

void ReducedMotionSwitch::Toggle() { ReducedMotion::SetOn(!ReducedMotion::IsOn()); }

void ReducedMotionSwitch::OnEnable() {
    // A change made while unsubscribed was not heard, so the current choice is shown first.
    Show(ReducedMotion::IsOn());
    ReducedMotion::Changed.Subscribe(this, [this](bool on) { Show(on); });
}

void ReducedMotionSwitch::OnDisable() { ReducedMotion::Changed.Unsubscribe(this); }

void ReducedMotionSwitch::Show(bool on) {
    if (onButton) onButton->SetActive(on);
    if (offButton) offButton->SetActive(!on);
}

}  // namespace ui
