/*
 * Plays sound effects and one music track through audio channels, and keeps the player's music and
 * sound switches in the preference store. Each switch change is stored, applied as a mute and then
 * announced if the value differs. Effects run as coroutines that count how many copies of a sound
 * overlap, while music follows a playing, paused or stopped state that decides which calls take
 * effect. Start must run for the stored switches to reach the channels.
 */
#include "sound/sound_manager.h"

#include "engine/system/engine.h"
#include "engine/store/preferences.h"

namespace sound {

namespace {
engine::PreferenceStore& Prefs() { return engine::Engine::Get().Preferences(); }
}  // namespace

// A missing preference reads as on, so a first start raises no change event.
void SoundManager::Start() {
    // Applies the stored switches to the channels and writes each back as 1 or 0.
    SetMusicOn(!IsMusicOff());
    SetSoundOn(!IsSoundOff());
}

void SoundManager::PlaySound(Sound& sound, PlayOptions options) { StartCoroutine(CRPlaySound(sound, options)); }

// The sound is held by reference across the wait, so it must outlive the coroutine. Calls over the
// limit are dropped, not queued.
engine::Coroutine SoundManager::CRPlaySound(Sound& sound, PlayOptions options) {
    if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
    sound.simultaneousPlayCount += 1;
    // The count already includes this copy: at a maximum of 1, the first plays at 1, an
    // overlapping second at 0.5, a third at 0.33. Copies already playing keep their volume.
    float v = options.autoScaleVolume ? options.maxVolumeScale / static_cast<float>(sound.simultaneousPlayCount)
                                      : options.maxVolumeScale;
    engine::AudioChannel* channel = (options.special && specialSfxSource) ? specialSfxSource : sfxSource;
    if (channel && sound.clip) channel->PlayOneShot(*sound.clip, v);
    float length = sound.clip ? sound.clip->Length() : 0;
    // A copy gives up its place after 70% of its length, so a 2 second clip counts for 1.4
    // seconds; without a clip the wait is zero.
    co_await engine::WaitForSeconds{length * 0.7f};
    sound.simultaneousPlayCount -= 1;
}

void SoundManager::PlayMusic(Sound& music, bool loop) {
    if (!bgmSource) return;
    bgmSource->SetClip(music.clip);
    bgmSource->SetLoop(loop);
    bgmSource->Stop();
    bgmSource->Play();
    musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    if (musicState != PlayingState::Playing) return;
    if (bgmSource) bgmSource->Pause();
    musicState = PlayingState::Paused;
}

// Only paused music resumes; stopped music needs PlayMusic.
void SoundManager::ResumeMusic() {
    if (musicState != PlayingState::Paused) return;
    if (bgmSource) bgmSource->UnPause();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    if (bgmSource) bgmSource->Stop();
    musicState = PlayingState::Stopped;
}

bool SoundManager::IsMusicOff() const { return Prefs().GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF; }
bool SoundManager::IsSoundOff() const { return Prefs().GetInt(SOUND_PREF_KEY, SOUND_ON) == SOUND_OFF; }

void SoundManager::SetMusicOn(bool isOn) {
    int previous = Prefs().GetInt(MUSIC_PREF_KEY, MUSIC_ON);
    int value = isOn ? MUSIC_ON : MUSIC_OFF;
    Prefs().SetInt(MUSIC_PREF_KEY, value);
    if (bgmSource) bgmSource->SetMute(!isOn);
    // Raised last, so handlers that query the switch read the new value.
    if (previous != value) MusicStatusChanged.Raise(isOn);
}

void SoundManager::SetSoundOn(bool isOn) {
    int previous = Prefs().GetInt(SOUND_PREF_KEY, SOUND_ON);
    int value = isOn ? SOUND_ON : SOUND_OFF;
    Prefs().SetInt(SOUND_PREF_KEY, value);
    if (sfxSource) sfxSource->SetMute(!isOn);
    if (specialSfxSource) specialSfxSource->SetMute(!isOn);
    if (previous != value) SoundStatusChanged.Raise(isOn);
}

// Switching off also pauses, so the track holds its place. Music started while off runs muted in
// the playing state, and switching on then just unmutes it.
void SoundManager::ToggleMusic() {
    if (IsMusicOff()) {
        SetMusicOn(true);
        if (musicState == PlayingState::Paused) ResumeMusic();
    } else {
        SetMusicOn(false);
        if (musicState == PlayingState::Playing) PauseMusic();
    }
}

// Being off now is exactly the new value for on.
void SoundManager::ToggleSound() { SetSoundOn(IsSoundOff()); }

}  // namespace sound
