#include "ui/online_setting.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/system/engine.h"
#include "engine/text/catalogue.h"
#include "engine/text/font_library.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "services/score_outbox.h"
#include "ui/screen_stack.h"
#include "ui/status_note.h"

namespace ui {

namespace {

// Room for a name with spaces around it, which are trimmed; a longer one is refused on OK
// rather than cut without a word.
constexpr std::size_t kLongestTyping = 24;

engine::PreferenceStore& Store() { return engine::Engine::Get().Preferences(); }

// The last character of a UTF-8 text, whatever its length in bytes.
void EraseLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

// Why the leaderboard would not take a name, in words the player can act on, in their language.
const char* Refusal(const std::string& typed) {
    const auto first = typed.find_first_not_of(' ');
    const std::string trimmed = first == std::string::npos ? "" : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    for (char c : trimmed)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '))
            return engine::Tr("ONLY LETTERS, DIGITS AND SPACES");
    return trimmed.size() < 3 ? engine::Tr("TOO SHORT: AT LEAST 3 CHARACTERS") : engine::Tr("TOO LONG: AT MOST 16 CHARACTERS");
}

// A name as wide as sixteen W's still fits its button: the label steps down in size until it does.
void FitLabel(engine::ui::Text& label, float largest) {
    const auto* rect = label.gameObject()->GetComponent<engine::ui::UIRect>();
    if (!rect) return;
    const engine::ui::Placement placement = rect->ComputePlacement();
    const float room = placement.Bounds().w;
    for (label.fontSize = largest; label.fontSize > 12; label.fontSize -= 1) {
        const engine::Font* font = engine::FontLibrary::Get(label.fontFace, std::round(label.fontSize * placement.unit));
        if (!font || font->MeasureWidth(label.GetText()) <= room) break;
    }
}

}  // namespace

void OnlineNamePanel::Open() {
    typed_ = services::StoredOnlineName(Store());
    ShowField();
    if (screens) screens->Push(gameObject());
}

bool OnlineNamePanel::Confirm() {
    const std::string name = services::OnlineName(typed_);
    if (name.empty()) {
        if (note) note->Show(Refusal(typed_));
        return false;
    }
    services::EnsureOnlinePlayer(Store(), name);
    Close();
    return true;
}

void OnlineNamePanel::Close() {
    if (screens) screens->Pop(gameObject());
}

void OnlineNamePanel::Update() {
    engine::Input& input = engine::Engine::Get().GetInput();
    input.WantText();
    bool changed = false;
    for (char c : input.TypedText()) {
        if (c == '\b') EraseLastCharacter(typed_);
        else if (typed_.size() < kLongestTyping) typed_ += c;
        changed = true;
    }
    if (changed) ShowField();
    // Enter with no button in focus is OK, as in any form.
    if (input.StepThisFrame(engine::Input::Step::Confirm) && !engine::ui::KeyboardFocus::Focused()) Confirm();
}

void OnlineNamePanel::ShowField() {
    if (field) field->SetText(typed_ + "_");
}

bool OnlineSwitchOn() { return services::OnlineOn(Store()); }

void AskForOnline(bool on, OnlineNamePanel* namePanel) {
    if (!on) services::TurnOnlineOff(Store());
    else if (namePanel) namePanel->Open();
}

void OnlineNameLabel::OnEnable() { Show(); }

void OnlineNameLabel::Update() { Show(); }

void OnlineNameLabel::Show() {
    const std::string name = services::StoredOnlineName(Store());
    if (name == shown_ || !label) return;
    shown_ = name;
    if (largestFont_ == 0) largestFont_ = label->fontSize;
    label->SetText(engine::Fill(engine::Tr("ONLINE: {name}"), "name", name));
    FitLabel(*label, largestFont_);
}

}  // namespace ui
