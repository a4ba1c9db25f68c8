#include "engine/audio/audio_source.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"
#include "scenes/sounds.h"
#include "sound/sound_manager.h"

namespace scenes {

namespace {

sound::Sound NamedSound(const engine::AudioClip& clip) { return sound::Sound{&clip, 0}; }

engine::AudioSource* BuildSource(const char* name, engine::GameObject& owner) {
    return Create(name, "", &owner.transform)->AddComponent<engine::AudioSource>();
}

}  // namespace

// The sound manager with its three sources (music, effects, special effects) and the clips.
void BuildSoundManager() {
    engine::GameObject* soundObject = Create("SoundManager");
    auto* sound = soundObject->AddComponent<sound::SoundManager>();
    auto* music = BuildSource("Music", *soundObject);
    auto* sfx = BuildSource("Effects", *soundObject);
    auto* special = BuildSource("SpecialEffects", *soundObject);
    music->channel.SetVolume(0.45f);
    sfx->channel.SetVolume(0.9f);
    special->channel.SetVolume(1.0f);
    sound->bgmSource = &music->channel;
    sound->sfxSource = &sfx->channel;
    sound->specialSfxSource = &special->channel;
    const GameSounds& clips = GetGameSounds();
    sound->background = NamedSound(clips.background);
    sound->button = NamedSound(clips.button);
    sound->coin = NamedSound(clips.coin);
    sound->gameOver = NamedSound(clips.gameOver);
    sound->tick = NamedSound(clips.tick);
    sound->rewarded = NamedSound(clips.rewarded);
    sound->unlock = NamedSound(clips.unlock);
    sound->hit = NamedSound(clips.hit);
    sound->win = NamedSound(clips.win);
    // With an audio device the clips are made on a background thread from here on, so that
    // neither the first frame nor a first play waits for the synthesiser. Without one (headless,
    // or no sound card) nothing is made at all: the plays are still counted by the clips' lengths.
    engine::AudioSystem::Get().MakeAhead(clips.InMakingOrder());
}

}  // namespace scenes
