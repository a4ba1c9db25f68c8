#pragma once
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace ui {

class ScreenStack;
class StatusNote;

// The panel that takes the name the player shows on the world leaderboard: what they type
// shows in its field, and OK keeps a name of 3 to 16 letters, digits or spaces and turns
// ONLINE on, or says why it refused the name and keeps the panel open.
class OnlineNamePanel : public engine::Component {
public:
    // Scene references.
    ScreenStack* screens = nullptr;
    engine::ui::Text* field = nullptr;
    StatusNote* note = nullptr;
    engine::GameObject* okButton = nullptr;

    // Opens over the settings with the name chosen last, ready to change.
    void Open();
    // OK: true when the name was taken (the panel closes).
    bool Confirm();
    void Close();
    const std::string& Typed() const { return typed_; }

protected:
    void Update() override;

private:
    void ShowField();
    std::string typed_;
};

// ONLINE in the settings is an on/off switch: off until the player chooses a name. Turning it
// on opens the name panel (it turns on with OK), turning it off keeps the name for next time.
bool OnlineSwitchOn();
void AskForOnline(bool on, OnlineNamePanel* namePanel);

// The label of ONLINE's ON button: the player's name, smaller for a long one so that it fits.
class OnlineNameLabel : public engine::Component {
public:
    engine::ui::Text* label = nullptr;

protected:
    void OnEnable() override;
    void Update() override;  // the name may change while it shows

private:
    void Show();
    std::string shown_ = "-";  // the name on the label; "-" before the first look
    float largestFont_ = 0;    // the label's size as built, for a short name
};

}  // namespace ui
