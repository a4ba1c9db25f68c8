#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/mixer_library.h"
#include "engine/audio/synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <utility>

#include "engine/core/quiet_stderr.h"

namespace engine {
namespace {

const MixerLibrary& Mix() { return MixerLibrary::Loaded(); }

constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChunkSize = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void PutTag(std::vector<uint8_t>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

// A WAV image of the clip in memory, so SDL_mixer converts it to whatever format the
// device actually opened with.
std::vector<uint8_t> WavImage(const std::vector<int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);                                           // format block size
    PutLittleEndian(bytes, 1, 2);                                            // plain PCM
    PutLittleEndian(bytes, 1, 2);                                            // mono
    PutLittleEndian(bytes, static_cast<uint32_t>(sampleRate), 4);            // frames per second
    PutLittleEndian(bytes, static_cast<uint32_t>(sampleRate) * 2, 4);        // bytes per second
    PutLittleEndian(bytes, 2, 2);                                            // bytes per frame
    PutLittleEndian(bytes, 16, 2);                                           // bits per sample
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataBytes, 4);
    for (int16_t sample : samples) {
        PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
    }
    return bytes;
}

// A free one-shot channel (never one of the reserved main channels), or -1.
int FreeOneShotChannel() {
    for (int channel = AudioSystem::kMainChannels; channel < AudioSystem::kMixerChannels; ++channel) {
        // Paused channels count as playing here, so a paused sound is never taken over.
        if (Mix().Playing(channel) == 0) {
            return channel;
        }
    }
    return -1;
}

uint64_t NextChannelId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

// ---------------------------------------------------------------- AudioClip

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> clipSamples, int clipSampleRate)
    : name(std::move(clipName)),
      sampleRate(clipSampleRate),
      sampleCount_(clipSamples.size()),
      samples_(std::move(clipSamples)) {}

AudioClip::AudioClip(std::string clipName, size_t sampleCount, Maker make, int clipSampleRate)
    : name(std::move(clipName)),
      sampleRate(clipSampleRate),
      sampleCount_(sampleCount),
      make_(std::move(make)),
      state_(MakeState::Waiting) {}

AudioClip::AudioClip(const AudioClip& other) : name(other.name), sampleRate(other.sampleRate) {
    CopySound(other);
}

AudioClip& AudioClip::operator=(const AudioClip& other) {
    if (this != &other) {
        Settle();
        ReleaseChunk();
        name = other.name;
        sampleRate = other.sampleRate;
        CopySound(other);
    }
    return *this;
}

AudioClip::AudioClip(AudioClip&& other) noexcept : name(std::move(other.name)), sampleRate(other.sampleRate) {
    TakeSound(other);
    TakeChunk(other);
}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
    if (this != &other) {
        Settle();
        ReleaseChunk();
        name = std::move(other.name);
        sampleRate = other.sampleRate;
        TakeSound(other);
        TakeChunk(other);
    }
    return *this;
}

AudioClip::~AudioClip() {
    Settle();
    ReleaseChunk();
}

void AudioClip::CopySound(const AudioClip& other) {
    // `make_` and the count never change while another thread may be making the clip, so
    // they can be read at any time; the samples only once they are there.
    sampleCount_ = other.sampleCount_;
    make_ = other.make_;
    if (other.Made()) {
        samples_ = other.samples_;
        state_.store(MakeState::Made, std::memory_order_relaxed);
    } else {
        samples_.clear();
        state_.store(MakeState::Waiting, std::memory_order_relaxed);
    }
}

void AudioClip::TakeSound(AudioClip& other) {
    other.Settle();
    sampleCount_ = std::exchange(other.sampleCount_, 0);
    make_ = std::move(other.make_);
    other.make_ = nullptr;
    samples_ = std::move(other.samples_);
    other.samples_.clear();
    state_.store(other.state_.exchange(MakeState::Made, std::memory_order_relaxed), std::memory_order_relaxed);
}

void AudioClip::TakeChunk(AudioClip& other) {
    // The device's copy of the samples moves with them, and the audio system follows it.
    if (other.chunk_ == nullptr) return;
    auto& system = AudioSystem::Get();
    system.UntrackChunk(&other);
    chunk_ = other.chunk_;
    other.chunk_ = nullptr;
    system.TrackChunk(this);
}

float AudioClip::Length() const {
    if (sampleRate <= 0) {
        return 0.0f;
    }
    return static_cast<float>(static_cast<double>(sampleCount_) / sampleRate);
}

namespace {

// Clips tell the threads waiting for them that they are made through this one signal, which
// outlives every clip: a clip's own atomic could be freed by its owner the moment the maker
// stored "made", before the maker got to notify on it.
struct MadeSignal {
    std::mutex mutex;
    std::condition_variable changed;
};

MadeSignal& Signal() {
    static MadeSignal* const signal = new MadeSignal();  // never destroyed, like the audio system
    return *signal;
}

}  // namespace

void AudioClip::SetState(MakeState state) const {
    MadeSignal& signal = Signal();
    {
        std::lock_guard lock(signal.mutex);
        state_.store(state, std::memory_order_release);
    }
    signal.changed.notify_all();  // the clip may be gone by now; the signal is not
}

void AudioClip::WaitWhile(MakeState state) const {
    MadeSignal& signal = Signal();
    std::unique_lock lock(signal.mutex);
    signal.changed.wait(lock, [&] { return state_.load(std::memory_order_acquire) != state; });
}

bool AudioClip::Claim() const {
    MakeState expected = MakeState::Waiting;
    return state_.compare_exchange_strong(expected, MakeState::Making, std::memory_order_acquire);
}

bool AudioClip::MakeClaimed() const {
    synth::StopWatch::TakeSkipped();  // from an earlier clip: not this one's
    std::vector<int16_t> made = make_ ? make_() : std::vector<int16_t>{};
    if (synth::StopWatch::TakeSkipped()) {
        // Stopped part-way: what was made is incomplete, and the clip waits to be made again.
        SetState(MakeState::Waiting);
        return false;
    }
    made.resize(sampleCount_, 0);
    samples_ = std::move(made);
    SetState(MakeState::Made);
    return true;
}

const std::vector<int16_t>& AudioClip::Samples() const {
    for (MakeState state = state_.load(std::memory_order_acquire); state != MakeState::Made;
         state = state_.load(std::memory_order_acquire)) {
        // Made here, where nothing stops it; or another thread is at it, and either done within
        // the time this one clip takes to make or giving it up, and then it is made here.
        if (state == MakeState::Waiting) {
            if (Claim()) MakeClaimed();
        } else {
            WaitWhile(state);
        }
    }
    return samples_;
}

void AudioClip::Settle() const {
    // Even a clip made by now may still be on the list, if it was asked for before its turn.
    AudioSystem::Get().Unqueue(this);
    for (MakeState state = state_.load(std::memory_order_acquire); state == MakeState::Making;
         state = state_.load(std::memory_order_acquire)) {
        WaitWhile(state);
    }
}

Mix_Chunk* AudioClip::DeviceChunk() const {
    if (chunk_ != nullptr || sampleCount_ == 0 || sampleRate <= 0) {
        return chunk_;
    }
    auto& system = AudioSystem::Get();
    if (!system.Available()) {
        return nullptr;  // nobody can hear it, so it is not made either
    }
    const std::vector<uint8_t> image = WavImage(Samples(), sampleRate);
    SDL_RWops* stream = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    // The loader converts into its own buffer, so the image can go once it returns.
    chunk_ = stream != nullptr ? Mix().LoadWAV_RW(stream, 1) : nullptr;
    if (chunk_ != nullptr) {
        system.TrackChunk(this);
    }
    return chunk_;
}

void AudioClip::ReleaseChunk() const {
    if (chunk_ == nullptr) {
        return;
    }
    AudioSystem::Get().UntrackChunk(this);
    // Halts any channel still playing it before the memory goes.
    Mix().FreeChunk(chunk_);
    chunk_ = nullptr;
}

// ---------------------------------------------------------------- AudioSystem

AudioSystem& AudioSystem::Get() {
    // Never destroyed: clips and channels living in other statics may still reach it at exit.
    static AudioSystem* const system = new AudioSystem();
    return *system;
}

bool AudioSystem::Open() {
    if (open_) {
        return true;
    }
    // ALSA and PulseAudio tell of a missing card in lines of their own: the player gets one of
    // the game's instead.
    auto quitAudio = [this] {
        if (initialisedSdlAudio_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            initialisedSdlAudio_ = false;
        }
    };
    bool ready = true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        QuietStderr quiet;
        ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        initialisedSdlAudio_ = ready;
    }
    bool mixerMissing = false;  // said by the loader, in its own line
    if (ready && MixerLibrary::Load() == nullptr) {
        ready = false;
        mixerMissing = true;
        quitAudio();
    }
    if (ready) {
        QuietStderr quiet;
        if (Mix().OpenAudio(kDeviceFrequency, AUDIO_S16SYS, 2, kDeviceChunkSize) != 0) {
            ready = false;
            quitAudio();
        }
    }
    if (!ready) {
        if (!reportedSilence_ && !mixerMissing) std::fprintf(stderr, "no sound device: playing silently\n");
        reportedSilence_ = true;
        return false;
    }
    Mix().AllocateChannels(kMixerChannels);
    Mix().ReserveChannels(kMainChannels);
    open_ = true;
    ++generation_;
    mainOwners_.fill(0);
    oneShotOwners_.fill({});
    return true;
}

void AudioSystem::Close() {
    StopMakingAhead();
    if (!open_) {
        return;
    }
    Mix().HaltChannel(-1);
    // Chunks are in this device's format; a later device may differ, so clips rebuild them.
    while (!clipsWithChunks_.empty()) {
        clipsWithChunks_.back()->ReleaseChunk();
    }
    Mix().CloseAudio();
    if (initialisedSdlAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialisedSdlAudio_ = false;
    }
    open_ = false;
    ++generation_;
    mainOwners_.fill(0);
    oneShotOwners_.fill({});
}

int AudioSystem::AcquireMainChannel(uint64_t owner) {
    if (!open_) {
        return -1;
    }
    for (int channel = 0; channel < kMainChannels; ++channel) {
        if (mainOwners_[channel] == owner) {
            return channel;
        }
    }
    for (int channel = 0; channel < kMainChannels; ++channel) {
        if (mainOwners_[channel] == 0) {
            mainOwners_[channel] = owner;
            return channel;
        }
    }
    // Every reserved channel is taken: borrow a one-shot channel and make sure no other
    // channel's volume changes reach it.
    const int channel = FreeOneShotChannel();
    if (channel >= 0) {
        oneShotOwners_[channel] = {};
    }
    return channel;
}

void AudioSystem::ReleaseMainChannel(uint64_t owner) {
    for (auto& slotOwner : mainOwners_) {
        if (slotOwner == owner) {
            slotOwner = 0;
        }
    }
}

int AudioSystem::StartOneShot(uint64_t owner, Mix_Chunk* chunk, float volume, float scale) {
    if (!open_ || chunk == nullptr) {
        return -1;
    }
    const int channel = FreeOneShotChannel();
    if (channel < 0) {
        return -1;  // every channel busy: this one-shot is simply not heard
    }
    // Volume first, so not even the first few milliseconds play at the old level.
    Mix().Volume(channel, MixerVolume(volume * scale));
    if (Mix().PlayChannel(channel, chunk, 0) < 0) {
        return -1;
    }
    oneShotOwners_[channel] = {owner, scale};
    return channel;
}

void AudioSystem::ApplyVolume(uint64_t owner, int mainChannel, float volume) {
    if (!open_) {
        return;
    }
    if (mainChannel >= 0) {
        Mix().Volume(mainChannel, MixerVolume(volume));
    }
    for (int channel = kMainChannels; channel < kMixerChannels; ++channel) {
        OneShotOwner& record = oneShotOwners_[channel];
        if (record.owner != owner) {
            continue;
        }
        // Polled here on the main thread rather than tracked from the mixer's callback.
        if (Mix().Playing(channel) != 0) {
            Mix().Volume(channel, MixerVolume(volume * record.scale));
        } else {
            record = {};
        }
    }
}

void AudioSystem::ForgetOneShots(uint64_t owner) {
    for (auto& record : oneShotOwners_) {
        if (record.owner == owner) {
            record = {};
        }
    }
}

void AudioSystem::TrackChunk(const AudioClip* clip) {
    clipsWithChunks_.push_back(clip);
}

void AudioSystem::UntrackChunk(const AudioClip* clip) {
    std::erase(clipsWithChunks_, clip);
}

void AudioSystem::MakeAhead(std::span<const AudioClip* const> clips) {
    if (!open_) {
        return;
    }
    std::unique_lock lock(makeMutex_);
    for (const AudioClip* clip : clips) {
        if (clip != nullptr && !clip->Made() && std::find(toMake_.begin(), toMake_.end(), clip) == toMake_.end()) {
            toMake_.push_back(clip);
        }
    }
    if (toMake_.empty() || makerRunning_) {
        return;  // nothing to do, or the thread at work takes the new ones too
    }
    makerRunning_ = true;
    lock.unlock();
    if (maker_ != nullptr) {
        SDL_WaitThread(maker_, nullptr);  // it finished its last list and has returned or is about to
    }
#ifdef __EMSCRIPTEN__
    // A page has no threads: the clips are made here and now, while the page is still loading
    // (the first scene asks for them), not when each is first played, which would hold that
    // frame of play (the music takes a tenth of a second or more to make).
    while (const AudioClip* clip = ClaimNextToMake()) clip->MakeClaimed();
    return;
#endif
    maker_ = SDL_CreateThread(&AudioSystem::MakeAheadThread, "clip maker", this);
    if (maker_ == nullptr) {
        // No thread to be had: each clip is made when it is first needed instead.
        lock.lock();
        toMake_.clear();
        makerRunning_ = false;
    }
}

int AudioSystem::MakeAheadThread(void* system) {
    // Behind the game's own frames in the queue for the processor.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    auto& self = *static_cast<AudioSystem*>(system);
    // The synthesiser looks at the flag between its blocks: closing need not wait for a whole clip.
    const synth::StopWatch watch(self.stopMaking_);
    // Once the flag is raised the next claim finds nothing: a clip given up is the last one.
    while (const AudioClip* clip = self.ClaimNextToMake()) {
        clip->MakeClaimed();
    }
    return 0;
}

const AudioClip* AudioSystem::ClaimNextToMake() {
    std::lock_guard lock(makeMutex_);
    while (!toMake_.empty() && !stopMaking_.load(std::memory_order_relaxed)) {
        const AudioClip* clip = toMake_.front();
        toMake_.pop_front();
        // Claimed under the lock, so the clip cannot be destroyed in between; once claimed,
        // its destructor waits for it to be made.
        if (clip->Claim()) {
            return clip;
        }
    }
    makerRunning_ = false;
    return nullptr;
}

void AudioSystem::Unqueue(const AudioClip* clip) {
    std::lock_guard lock(makeMutex_);
    std::erase(toMake_, clip);
}

void AudioSystem::StopMakingAhead() {
    {
        std::lock_guard lock(makeMutex_);
        toMake_.clear();
    }
    if (maker_ != nullptr) {
        stopMaking_.store(true, std::memory_order_relaxed);
        SDL_WaitThread(maker_, nullptr);
        maker_ = nullptr;
        stopMaking_.store(false, std::memory_order_relaxed);
    }
}

// ---------------------------------------------------------------- AudioChannel

AudioChannel::AudioChannel() : id_(NextChannelId()) {}

AudioChannel::~AudioChannel() {
    Release();
}

AudioChannel::AudioChannel(AudioChannel&& other) noexcept
    : id_(other.id_),
      clip_(other.clip_),
      loop_(other.loop_),
      playingLooped_(other.playingLooped_),
      volume_(other.volume_),
      mute_(other.mute_),
      state_(other.state_),
      playingSince_(other.playingSince_),
      playedBeforePause_(other.playedBeforePause_),
      mainChannel_(other.mainChannel_),
      mainChannelGeneration_(other.mainChannelGeneration_),
      mainChunk_(other.mainChunk_),
      oneShotsStarted_(other.oneShotsStarted_),
      lastOneShotScale_(other.lastOneShotScale_) {
    // The mixer channels stay with the identity that moved; the husk starts afresh.
    other.id_ = NextChannelId();
    other.clip_ = nullptr;
    other.state_ = State::Stopped;
    other.mainChannel_ = -1;
    other.mainChunk_ = nullptr;
}

AudioChannel& AudioChannel::operator=(AudioChannel&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = other.id_;
        clip_ = other.clip_;
        loop_ = other.loop_;
        playingLooped_ = other.playingLooped_;
        volume_ = other.volume_;
        mute_ = other.mute_;
        state_ = other.state_;
        playingSince_ = other.playingSince_;
        playedBeforePause_ = other.playedBeforePause_;
        mainChannel_ = other.mainChannel_;
        mainChannelGeneration_ = other.mainChannelGeneration_;
        mainChunk_ = other.mainChunk_;
        oneShotsStarted_ = other.oneShotsStarted_;
        lastOneShotScale_ = other.lastOneShotScale_;
        other.id_ = NextChannelId();
        other.clip_ = nullptr;
        other.state_ = State::Stopped;
        other.mainChannel_ = -1;
        other.mainChunk_ = nullptr;
    }
    return *this;
}

void AudioChannel::Release() {
    if (MainChannelLive()) {
        Mix().HaltChannel(mainChannel_);
    }
    auto& system = AudioSystem::Get();
    system.ReleaseMainChannel(id_);
    // One-shots already sounding ring out; they just no longer answer to this channel.
    system.ForgetOneShots(id_);
    mainChannel_ = -1;
    state_ = State::Stopped;
}

void AudioChannel::SetClip(const AudioClip* clip) {
    if (clip == clip_) {
        return;
    }
    Stop();
    clip_ = clip;
}

void AudioChannel::SetLoop(bool loop) {
    loop_ = loop;  // a clip already playing keeps how it was started
}

void AudioChannel::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushVolume();
}

void AudioChannel::SetMute(bool mute) {
    mute_ = mute;
    PushVolume();
}

void AudioChannel::PushVolume() {
    AudioSystem::Get().ApplyVolume(id_, MainChannelLive() ? mainChannel_ : -1, EffectiveVolume());
}

bool AudioChannel::MainChannelLive() const {
    const auto& system = AudioSystem::Get();
    return mainChannel_ >= 0 && system.Available() && mainChannelGeneration_ == system.DeviceGeneration();
}

bool AudioChannel::MainClipFinished() const {
    if (state_ != State::Playing) {
        return false;
    }
    if (MainChannelLive()) {
        return Mix().Playing(mainChannel_) == 0 || Mix().GetChunk(mainChannel_) != mainChunk_;
    }
    if (clip_ == nullptr) {
        return true;
    }
    if (playingLooped_) {
        return false;
    }
    const auto played = playedBeforePause_ + (Clock::now() - playingSince_);
    return std::chrono::duration<double>(played).count() >= clip_->Length();
}

void AudioChannel::SettleFinished() {
    if (MainClipFinished()) {
        state_ = State::Stopped;
        playedBeforePause_ = {};
    }
}

void AudioChannel::Play() {
    if (MainChannelLive()) {
        Mix().HaltChannel(mainChannel_);
    }
    if (clip_ == nullptr) {
        state_ = State::Stopped;
        return;
    }
    state_ = State::Playing;
    playingLooped_ = loop_;
    playingSince_ = Clock::now();
    playedBeforePause_ = {};
    mainChannel_ = -1;
    mainChunk_ = nullptr;

    auto& system = AudioSystem::Get();
    Mix_Chunk* chunk = clip_->DeviceChunk();
    if (chunk == nullptr) {
        return;  // no device: the state above is all there is
    }
    const int channel = system.AcquireMainChannel(id_);
    if (channel < 0) {
        return;
    }
    Mix().Volume(channel, MixerVolume(EffectiveVolume()));
    if (Mix().PlayChannel(channel, chunk, playingLooped_ ? -1 : 0) < 0) {
        return;
    }
    mainChannel_ = channel;
    mainChannelGeneration_ = system.DeviceGeneration();
    mainChunk_ = chunk;
}

void AudioChannel::Pause() {
    SettleFinished();
    if (state_ != State::Playing) {
        return;
    }
    playedBeforePause_ += Clock::now() - playingSince_;
    state_ = State::Paused;
    if (MainChannelLive()) {
        Mix().Pause(mainChannel_);
    }
}

void AudioChannel::UnPause() {
    if (state_ != State::Paused) {
        return;
    }
    state_ = State::Playing;
    playingSince_ = Clock::now();
    if (MainChannelLive()) {
        Mix().Resume(mainChannel_);
    }
}

void AudioChannel::Stop() {
    if (MainChannelLive()) {
        Mix().HaltChannel(mainChannel_);
    }
    if (mainChannel_ >= AudioSystem::kMainChannels) {
        mainChannel_ = -1;  // a borrowed one-shot channel goes back to the pool
    }
    state_ = State::Stopped;
    playedBeforePause_ = {};
}

bool AudioChannel::IsPlaying() const {
    return state_ == State::Playing && !MainClipFinished();
}

void AudioChannel::PlayOneShot(const AudioClip& clip, float volumeScale) {
    ++oneShotsStarted_;
    lastOneShotScale_ = std::max(0.0f, volumeScale);
    // Played even while muted, so unmuting brings back what is still sounding.
    AudioSystem::Get().StartOneShot(id_, clip.DeviceChunk(), EffectiveVolume(), lastOneShotScale_);
}

}  // namespace engine
