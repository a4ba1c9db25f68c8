#include "engine/ui/button.h"

#include "engine/ui/pointer_dispatch.h"

namespace engine::ui {

void Button::Click() {
    if (interactable && IsActiveAndEnabled()) onClick.Raise();
}

void Button::OnDisable() {
    // Hidden mid-press: the press ends without a click.
    PointerDispatch::Forget(this);
    held_ = over_ = false;
}

}  // namespace engine::ui
