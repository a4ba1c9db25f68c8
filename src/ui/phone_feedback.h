#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {
class GameManager;
}

namespace ui {

// On a phone's browser: the whole screen from the first PLAY (unless turned off), the screen
// kept awake while a game is played and let go when it pauses or ends, and a short buzz on a
// shot and a longer one on a sunk hole (unless turned off). The two switches are the settings'
// VIBRATION and FULLSCREEN, kept under "VibrationPreference" and "FullscreenPreference".
class PhoneFeedback : public engine::Component {
public:
    static constexpr const char* VIBRATION_PREF_KEY = "VibrationPreference";
    static constexpr const char* FULLSCREEN_PREF_KEY = "FullscreenPreference";
    static constexpr int PREF_ON = 1, PREF_OFF = 0;
    static constexpr int kShotBuzzMs = 25, kSunkBuzzMs = 70;

    static inline engine::Event<> SwitchesChanged;
    static bool VibrationOn();
    static void SetVibrationOn(bool on);
    static bool FullscreenOn();
    static void SetFullscreenOn(bool on);

    // PLAY was tapped: the page goes full screen, once per visit.
    static void PlayTapped();

    const game::GameManager* gameController = nullptr;  // the screen stays awake while it is played

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool awake_ = false;
};

}  // namespace ui
