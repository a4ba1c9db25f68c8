#pragma once

namespace engine {
class GameObject;
}
namespace engine::ui {
class OnOffSwitch;
class Text;
}

namespace ui {

class OnlineNamePanel;
class StatusNote;

// The settings panel: the sound and music switches (the button of each that matches its state
// shows), the other on/off switches, TEXT SIZE, LANGUAGE and the links, with the note that says what a link did.
struct SettingsPanel {
    engine::GameObject* panel = nullptr;
    engine::GameObject* languageBtn = nullptr;
    engine::GameObject* textSizeBtn = nullptr;
    engine::GameObject* soundOnBtn = nullptr;
    engine::GameObject* soundOffBtn = nullptr;
    engine::GameObject* musicOnBtn = nullptr;
    engine::GameObject* musicOffBtn = nullptr;
    StatusNote* linkNote = nullptr;
    // The on/off switches; the phone's two only on a phone's browser.
    engine::ui::OnOffSwitch* aimPreview = nullptr;
    engine::ui::OnOffSwitch* ghosts = nullptr;
    engine::ui::OnOffSwitch* online = nullptr;
    engine::ui::OnOffSwitch* reducedMotion = nullptr;
    engine::ui::OnOffSwitch* vibration = nullptr;
    engine::ui::OnOffSwitch* fullscreen = nullptr;
    OnlineNamePanel* onlineName = nullptr;  // ONLINE's panel for the name, over the settings

    void UpdateSoundButtons() const;
    void UpdateMusicButtons() const;
};

// The contact panel over the settings: the support address, always readable, with COPY and the
// note that says whether it was copied.
struct ContactPanel {
    engine::GameObject* panel = nullptr;
    engine::ui::Text* supportAddressText = nullptr;
    StatusNote* note = nullptr;
};

}  // namespace ui
