#pragma once

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace ui {

class StatusNote;

// The settings panel: the sound and music switches (the button of each that matches its state
// shows), TEXT SIZE, LANGUAGE and the links, with the note that says what a link did.
struct SettingsPanel {
    engine::GameObject* panel = nullptr;
    engine::GameObject* languageBtn = nullptr;
    engine::GameObject* textSizeBtn = nullptr;
    engine::GameObject* soundOnBtn = nullptr;
    engine::GameObject* soundOffBtn = nullptr;
    engine::GameObject* musicOnBtn = nullptr;
    engine::GameObject* musicOffBtn = nullptr;
    StatusNote* linkNote = nullptr;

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
