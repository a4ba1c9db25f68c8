#pragma once

// Sound for the game on SDL_mixer. Everything here keeps working without an audio
// device (headless runs, CI): calls become silent but every state is still tracked,
// so the game behaves the same whether or not anyone can hear it.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;
struct SDL_Thread;

namespace engine {

// A sound held in memory: mono 16-bit samples, given at once or made the first time they are
// needed. A clip made on demand knows its length from the start, so a game can time and count
// its plays without making a single sample; a run nobody can hear never makes them.
struct AudioClip {
    // Makes the samples of a clip made on demand. May run on the thread that makes clips ahead,
    // where one built with the synthesiser is abandoned part-way when the device closes.
    using Maker = std::function<std::vector<int16_t>()>;

    std::string name;
    int sampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string clipName, std::vector<int16_t> clipSamples, int clipSampleRate = 44100);
    // Made by `make` on first need; whatever it gives is cut or filled with silence to
    // `sampleCount`, so the length never changes once the clip exists.
    AudioClip(std::string clipName, size_t sampleCount, Maker make, int clipSampleRate = 44100);
    // Copies carry the sound (or the way to make it), not the mixer's copy of it; that is made
    // again when needed. Copying never makes the samples.
    AudioClip(const AudioClip& other);
    AudioClip& operator=(const AudioClip& other);
    AudioClip(AudioClip&& other) noexcept;
    AudioClip& operator=(AudioClip&& other) noexcept;
    // A clip being made ahead is finished first; one still waiting for it is taken off the list.
    ~AudioClip();

    // Seconds; needs no audio device and makes nothing.
    float Length() const;

    // The samples, made first if need be: here, or by waiting for the thread making them ahead
    // when it has already begun on this clip (or making them here, if it gives the clip up).
    const std::vector<int16_t>& Samples() const;
    bool Made() const { return state_.load(std::memory_order_acquire) == MakeState::Made; }

    // The mixer's copy of the samples, converted to the device format on first use.
    // Null without a device, and then nothing is made.
    Mix_Chunk* DeviceChunk() const;

private:
    friend class AudioSystem;
    enum class MakeState : uint8_t { Made, Waiting, Making };

    // Waiting -> Making for exactly one thread, which must then call MakeClaimed.
    bool Claim() const;
    // Making -> Made; or back to Waiting when the making was stopped part-way (false), so that
    // the next to need the clip makes it whole.
    bool MakeClaimed() const;
    // Until it returns, no other thread touches this clip: it is off the making-ahead list and
    // not being made.
    void Settle() const;
    // The state's changes between threads, told through a signal that outlives the clip.
    void SetState(MakeState state) const;
    void WaitWhile(MakeState state) const;
    void CopySound(const AudioClip& other);
    void TakeSound(AudioClip& other);
    void ReleaseChunk() const;
    void TakeChunk(AudioClip& other);

    size_t sampleCount_ = 0;
    Maker make_;
    // Written once, by the thread that claimed the making, before the state becomes Made.
    mutable std::vector<int16_t> samples_;
    mutable std::atomic<MakeState> state_{MakeState::Made};
    mutable Mix_Chunk* chunk_ = nullptr;
};

// Owns the SDL_mixer device; one per run of the game.
class AudioSystem {
public:
    static AudioSystem& Get();

    // Opens the device. Without one, says so once on stderr and stays silent; never fails hard.
    bool Open();
    // Also stops making clips ahead at once: the one under way is abandoned between two of the
    // synthesiser's blocks (a maker that never looks at the stop flag is finished first); it and
    // the rest are made on first need.
    void Close();
    bool Available() const { return open_; }

    // With a device open, makes the clips not made yet on a background thread, in the order
    // given, so none has to be made in the middle of a frame; without one, does nothing. A clip
    // asked for before its turn is made where it is asked for. Main thread only; a clip moved or
    // destroyed before its turn is left out.
    void MakeAhead(std::span<const AudioClip* const> clips);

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

    static int MakeAheadThread(void* system);
    // The next clip the background thread is to make, claimed for it; null when there is none.
    const AudioClip* ClaimNextToMake();
    void Unqueue(const AudioClip* clip);
    void StopMakingAhead();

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

    // Making clips ahead. The list and the flag are shared with the background thread under
    // the mutex; the thread handle belongs to the main thread.
    std::mutex makeMutex_;
    std::deque<const AudioClip*> toMake_;
    bool makerRunning_ = false;
    SDL_Thread* maker_ = nullptr;
    std::atomic<bool> stopMaking_{false};  // raised while the thread is told to give up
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
