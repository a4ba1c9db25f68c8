#pragma once
#include "engine/audio/audio.h"
#include "engine/core/event.h"
#include "engine/core/single_instance.h"

namespace sound {

// One named sound and how many plays of it are under way.
struct Sound {
    const engine::AudioClip* clip = nullptr;
    int simultaneousPlayCount = 0;
};

enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

// How one sound effect plays.
struct PlayOptions {
    bool special = false;          // on the special channel, when the scene has one
    bool autoScaleVolume = true;   // the volume shared out among the plays of it under way
    float maxVolumeScale = 1;
};

// Music and sound effects, and the player's two switches, kept in the preferences.
class SoundManager : public engine::SingleInstance<SoundManager> {
public:
    static inline engine::Event<bool> MusicStatusChanged;
    static inline engine::Event<bool> SoundStatusChanged;
    static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
    static constexpr const char* SOUND_PREF_KEY = "SoundPreference";
    static constexpr int MUSIC_ON = 1, MUSIC_OFF = 0, SOUND_ON = 1, SOUND_OFF = 0;

    int maxSimultaneousSounds = 7;
    Sound background, button, coin, gameOver, tick, rewarded, unlock, hit, win;
    engine::AudioChannel* bgmSource = nullptr;
    engine::AudioChannel* sfxSource = nullptr;
    engine::AudioChannel* specialSfxSource = nullptr;  // may be absent
    PlayingState musicState = PlayingState::Stopped;

    // Fire and forget: starts CRPlaySound and returns at once.
    void PlaySound(Sound& sound, PlayOptions options = {});
    void PlayMusic(Sound& music, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    bool IsMusicOff() const;
    bool IsSoundOff() const;
    void SetMusicOn(bool isOn);
    void SetSoundOn(bool isOn);
    void ToggleMusic();
    void ToggleSound();

protected:
    void Start() override;

private:
    engine::Coroutine CRPlaySound(Sound& sound, PlayOptions options);
};

}  // namespace sound
