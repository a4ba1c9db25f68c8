/*
 * Turns game events and state into calls to the phone: shots and sunk holes become buzzes, and a
 * running game holds the screen awake. The vibration switch is read at each event, so a change in
 * the settings counts from the next shot or hole on.
 */
#include "ui/phone_feedback.h"

#include "course/plane_gen.h"
#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "engine/time/time.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "services/phone_features.h"

namespace ui {

namespace {

// A key with nothing stored reads as on, through the default passed here; a stored value other
// than PREF_OFF counts as on too.
bool SwitchOn(const char* key) { return engine::Engine::Get().Preferences().GetInt(key, PhoneFeedback::PREF_ON) != PhoneFeedback::PREF_OFF; }

void SetSwitch(const char* key, bool on) {
    engine::Engine::Get().Preferences().SetInt(key, on ? PhoneFeedback::PREF_ON : PhoneFeedback::PREF_OFF);
    // Raised after the value is written, so a listener that reads the switch back gets the new
    // choice.
    PhoneFeedback::SwitchesChanged.Raise();
}

bool fullscreenAsked = false;  // once per visit: a player who left full screen stays out of it

}  // namespace

bool PhoneFeedback::VibrationOn() { return SwitchOn(VIBRATION_PREF_KEY); }
void PhoneFeedback::SetVibrationOn(bool on) { SetSwitch(VIBRATION_PREF_KEY, on); }
bool PhoneFeedback::FullscreenOn() { return SwitchOn(FULLSCREEN_PREF_KEY); }
void PhoneFeedback::SetFullscreenOn(bool on) { SetSwitch(FULLSCREEN_PREF_KEY, on); }

void PhoneFeedback::PlayTapped() {
    // The flag is set only once these tests pass: a tap while FULLSCREEN is off does not use up
    // the visit's one request.
    if (fullscreenAsked || !services::PhoneFeatures::OnPhone() || !FullscreenOn()) return;
    fullscreenAsked = true;
    services::PhoneFeatures::EnterFullscreen();
}

void PhoneFeedback::OnEnable() {
    game::PlayerController::ShotTaken.Subscribe(this, [] {
        if (VibrationOn()) services::PhoneFeatures::Vibrate(kShotBuzzMs);
    });
    course::PlaneGen::HoleSunk.Subscribe(this, [](int, engine::Vec3) {
        if (VibrationOn()) services::PhoneFeatures::Vibrate(kSunkBuzzMs);
    });
}

void PhoneFeedback::OnDisable() {
    game::PlayerController::ShotTaken.Unsubscribe(this);
    course::PlaneGen::HoleSunk.Unsubscribe(this);
    // Let go here only if Update had asked for it, so that a disabled component does not leave its
    // request standing.
    if (awake_) services::PhoneFeatures::KeepScreenAwake(false);
    awake_ = false;
}

void PhoneFeedback::Update() {
    // Awake while a game runs and is not paused (the pause menu stops game time).
    const bool playing = gameController && gameController->GetGameState() == game::GameState::Playing && engine::Time::timeScale > 0;
    // Only a change is passed on, not the same request every frame.
    if (playing == awake_) return;
    awake_ = playing;
    services::PhoneFeatures::KeepScreenAwake(playing);
}

}  // namespace ui
