/*
 * Show() fills the lines, restarts the clock and activates the note; Update() counts real time and
 * hides it after showSeconds. The note's own active flag serves as the showing state.
 */
#include "ui/status_note.h"

#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"

namespace ui {

void StatusNote::Show(std::string_view text, std::string_view detailText) {
    if (line) line->SetText(text);
    if (detail) detail->SetText(detailText);
    shownFor_ = 0;
    if (!note) return;
    note->SetActive(true);
    if (auto* pop = note->GetComponent<engine::ui::Animator>()) pop->Play("Show");
}

bool StatusNote::Showing() const { return note && note->ActiveSelf(); }

void StatusNote::OnDisable() {
    // When the note is this component's own object, it is already being disabled and is not
    // switched off again.
    if (note && note != gameObject()) note->SetActive(false);
}

void StatusNote::Update() {
    if (!Showing()) return;
    shownFor_ += engine::Time::unscaledDeltaTime;
    if (shownFor_ >= showSeconds) note->SetActive(false);
}

}  // namespace ui
