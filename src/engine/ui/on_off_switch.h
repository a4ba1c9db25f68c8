#pragma once
#include <functional>

#include "engine/core/object.h"

namespace engine::ui {

// A setting's switch: an ON and an OFF button in one place, the one that matches the setting
// shown. A tap on the one showing asks for the other state through `onChange`; the switch then
// shows whatever `isOn` reads, so a change that waits for the player (a name to type first)
// shows once it is made, and so does a change made elsewhere while the switch is on screen.
class OnOffSwitch : public Component {
public:
    GameObject* onButton = nullptr;
    GameObject* offButton = nullptr;
    std::function<bool()> isOn;             // reads the stored setting
    std::function<void(bool on)> onChange;  // the player asked for `on`

    // What a tap on either button does.
    void Toggle();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show();
};

}  // namespace engine::ui
