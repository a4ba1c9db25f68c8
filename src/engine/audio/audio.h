#pragma once

// Sound for the game on SDL_mixer. Everything here keeps working without an audio
// device (headless runs, CI): calls become silent but every state is still tracked,
// so the game behaves the same whether or not anyone can hear it.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound held in memory: mono 16-bit samples.
struct AudioClip {
    std::string name;
    std::vector<int16_t> samples;
    int sampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string clipName, std::vector<int16_t> clipSamples, int clipSampleRate = 44100);
    // Copies carry the sound, not the mixer's copy of it; that is made again when needed.
    AudioClip(const AudioClip& other);
    AudioClip& operator=(const AudioClip& other);
    AudioClip(AudioClip&& other) noexcept;
    AudioClip& operator=(AudioClip&& other) noexcept;
    ~AudioClip();

    // Seconds; needs no audio device.
    float Length() const;

    // The mixer's copy of the samples, converted to the device format on first use.
    // Null without a device. Keep `samples` unchanged once the clip has been played.
    Mix_Chunk* DeviceChunk() const;

private:
    friend class AudioSystem;
    void ReleaseChunk() const;
    void TakeChunk(AudioClip& other);

    mutable Mix_Chunk* chunk_ = nullptr;
};

// Owns the SDL_mixer device; one per run of the game.
class AudioSystem {
public:
    static AudioSystem& Get();

    // Opens the device. Without one, says so once on stderr and stays silent; never fails hard.
    bool Open();
    void Close();
    bool Available() const { return open_; }

    static constexpr int kMixerChannels = 32;
    // The first mixer channels are kept for main clips (music), so a burst of effects
    // can never take the music's channel away.
    static constexpr int kMainChannels = 8;

private:
    friend class AudioChannel;
    friend struct AudioClip;

    AudioSystem() = default;

    // Main clips: a reserved mixer channel per AudioChannel while one is free, else any free one.
    int AcquireMainChannel(uint64_t owner);
    void ReleaseMainChannel(uint64_t owner);

    // Starts a one-shot at `volume` (0..1) times `scale` and remembers who owns it. Returns
    // the mixer channel or -1.
    int StartOneShot(uint64_t owner, Mix_Chunk* chunk, float volume, float scale);
    // Sets the volume of the main channel and all one-shots of `owner` still sounding.
    void ApplyVolume(uint64_t owner, int mainChannel, float volume);
    void ForgetOneShots(uint64_t owner);

    // Changes every time the device opens or closes, so channels notice their mixer
    // channel numbers belong to an old device.
    uint64_t DeviceGeneration() const { return generation_; }

    void TrackChunk(const AudioClip* clip);
    void UntrackChunk(const AudioClip* clip);

    struct OneShotOwner {
        uint64_t owner = 0;
        float scale = 1.0f;
    };

    bool open_ = false;
    bool initialisedSdlAudio_ = false;
    bool reportedSilence_ = false;
    uint64_t generation_ = 1;
    std::array<uint64_t, kMainChannels> mainOwners_{};
    std::array<OneShotOwner, kMixerChannels> oneShotOwners_{};
    std::vector<const AudioClip*> clipsWithChunks_;
};

// One source of sound, like a speaker in the scene: a main clip that can be played,
// paused, resumed and stopped (the music), plus fire-and-forget one-shots on top.
class AudioChannel {
public:
    AudioChannel();
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;
    AudioChannel(AudioChannel&& other) noexcept;
    AudioChannel& operator=(AudioChannel&& other) noexcept;

    void SetClip(const AudioClip* clip);
    const AudioClip* Clip() const { return clip_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    // Base volume 0..1.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Takes effect at once, also on one-shots already sounding.
    void SetMute(bool mute);
    bool Mute() const { return mute_; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return state_ == State::Paused; }

    void PlayOneShot(const AudioClip& clip, float volumeScale);

    // For tests: how many one-shots were started and the scale of the last one.
    int OneShotsStarted() const { return oneShotsStarted_; }
    float LastOneShotScale() const { return lastOneShotScale_; }

private:
    enum class State { Stopped, Playing, Paused };
    using Clock = std::chrono::steady_clock;

    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
    bool MainChannelLive() const;
    bool MainClipFinished() const;
    void SettleFinished();
    void PushVolume();
    void Release();

    uint64_t id_;
    const AudioClip* clip_ = nullptr;
    bool loop_ = false;
    bool playingLooped_ = false;  // how the clip now playing was started
    float volume_ = 1.0f;
    bool mute_ = false;
    State state_ = State::Stopped;

    // Logical play time, kept with or without a device, so a clip that is not looped
    // ends after its length either way.
    Clock::time_point playingSince_{};
    Clock::duration playedBeforePause_{};

    int mainChannel_ = -1;
    uint64_t mainChannelGeneration_ = 0;
    Mix_Chunk* mainChunk_ = nullptr;

    int oneShotsStarted_ = 0;
    float lastOneShotScale_ = 0.0f;
};

}  // namespace engine
