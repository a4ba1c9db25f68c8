#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A sine table with linear interpolation: the music loop alone needs millions of
// oscillator samples, and the table keeps start-up quick even in unoptimised builds.
constexpr int kTableSize = 4096;

// Built on the first call, once even if several threads arrive together. The extra last entry
// closes the turn, so SineAt can read index + 1 from the final step without wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> values{};
        for (int i = 0; i <= kTableSize; ++i) {
            values[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        }
        return values;
    }();
    return table;
}

// `phase` in turns, [0, 1).
inline float SineAt(double phase) {
    const auto& table = SineTable();
    const double position = phase * kTableSize;
    const int index = static_cast<int>(position);
    const float fraction = static_cast<float>(position - index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// For non-negative phases only; truncation is much cheaper than std::floor here.
inline double Wrap01(double phase) {
    return phase - static_cast<double>(static_cast<int64_t>(phase));
}

// Phases advance by less than a turn per sample, so one subtraction keeps them in range.
inline double Advance(double phase, double increment) {
    phase += increment;
    return phase >= 1.0 ? phase - 1.0 : phase;
}

// Phase 0 gives 0, 0.25 gives 1, 0.5 gives 0 again and 0.75 gives -1.
inline float TriangleAt(double phase) {
    // Shifted a quarter turn so it rises from zero like the sine.
    const double shifted = Advance(phase, 0.25);
    return static_cast<float>(1.0 - 4.0 * std::abs(shifted - 0.5));
}

// The first three odd harmonics of a square wave, at 1, 1/3 and 1/5 strength. The higher phases
// pass one turn and must be wrapped before the table lookup: phase 0.5 times 5 is 2.5, read at
// 0.5.
inline float SoftSquareAt(double phase) {
    return SineAt(phase) + SineAt(Wrap01(phase * 3.0)) / 3.0f + SineAt(Wrap01(phase * 5.0)) / 5.0f;
}

inline float NoiseAt(uint32_t& state) {
    // xorshift32: deterministic, so every run of the game sounds the same.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Scales the 32-bit state to -1..1. A state of zero would stay zero for good, so the caller
    // must seed it with something else.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

inline float Oscillate(Wave wave, double phase, uint32_t& noiseState) {
    switch (wave) {
        case Wave::Sine: return SineAt(phase);
        case Wave::Triangle: return TriangleAt(phase);
        case Wave::SoftSquare: return SoftSquareAt(phase);
        case Wave::Noise: return NoiseAt(noiseState);
    }
    return 0.0f;
}

// Atomic so that notes rendered on different threads all count. No other data depends on its
// order, so relaxed access is enough.
std::atomic<uint64_t> samplesRendered{0};

// The flag of this thread's StopWatch, and whether work was skipped for it.
thread_local const std::atomic<bool>* watchedStop = nullptr;
thread_local bool skippedWork = false;

// Samples of a note rendered between two looks at the stop flag: well under a millisecond.
constexpr int kStopCheckBlock = 4096;

// A release of zero would cut the note off with a click.
constexpr float kShortestRelease = 0.002f;

void LowPassPass(Signal& signal, float coefficient, float& state) {
    for (float& sample : signal) {
        state += coefficient * (sample - state);
        sample = state;
    }
}

// Share of the gap to the input that the filter closes per sample: near 0 for a low cutoff,
// nearing 1 for a high one.
float LowPassCoefficient(float cutoffHz) {
    return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate));
}

}  // namespace

// Rounds to the nearest sample; negative times become 0, so a start time before zero means the
// beginning.
int SamplesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<int>(std::lround(seconds * kSampleRate));
}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz. Fractions give pitches
// between the keys.
double MidiToHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

float DecibelsToGain(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

float Adsr::At(float t, float held) const {
    // Level while the note is held. With attack 0.1, decay 0.2 and sustain 0.5, time 0.2 is
    // halfway through the decay and gives 0.75. A decay of zero skips its branch, so nothing is
    // divided by zero.
    auto heldLevel = [this](float time) {
        if (time < attack) {
            return attack > 0.0f ? time / attack : 1.0f;
        }
        const float intoDecay = time - attack;
        if (intoDecay < decay) {
            return 1.0f + (sustain - 1.0f) * (intoDecay / decay);
        }
        return sustain;
    };
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < held) {
        return heldLevel(t);
    }
    const float releaseTime = std::max(release, kShortestRelease);
    const float intoRelease = t - held;
    if (intoRelease >= releaseTime) {
        return 0.0f;
    }
    // The release falls from the level reached when the note was let go, not from sustain, so a
    // short note does not jump: let go halfway up the attack, it fades from 0.5.
    return heldLevel(held) * (1.0f - intoRelease / releaseTime);
}

uint64_t SamplesRendered() {
    return samplesRendered.load(std::memory_order_relaxed);
}

StopWatch::StopWatch(const std::atomic<bool>& stop) {
    watchedStop = &stop;
    skippedWork = false;
}

StopWatch::~StopWatch() {
    watchedStop = nullptr;
    skippedWork = false;
}

bool StopWatch::TakeSkipped() {
    return std::exchange(skippedWork, false);
}

bool Stopping() {
    if (watchedStop == nullptr || !watchedStop->load(std::memory_order_relaxed)) {
        return false;
    }
    skippedWork = true;
    return true;
}

// Uses the same shortest release as Adsr::At, so the sample count covers the whole fade. Change
// one and the other must follow, or notes end early or trail silence.
double NoteLength(const Voice& voice, double heldSeconds) {
    return std::max(0.0, heldSeconds) + std::max(voice.envelope.release, kShortestRelease);
}

namespace {

// Everything one note needs, worked out once before the sample loop.
struct NotePlan {
    int count;
    int start;
    double increment;
    int sweepSamples;
    double sweepStep;
    bool detuned;
    double detune;
    float overtone;
    double overtoneRatio;
    float tremoloDepth;
    double tremoloIncrement;
    float decayStep;
    float gain;
    uint32_t noiseSeed;
};

// One loop per wave, so the choice of oscillator is made once per note, not per sample.
// Returns the samples rendered: fewer than planned when the making was stopped.
template <Wave kWave>
int RenderSamples(float* out, int size, const NotePlan& plan, const Adsr& envelopeShape, float held) {
    // The envelope is straight lines, so working it out every few samples and stepping
    // in between is exact away from the corners and much cheaper.
    constexpr int kEnvelopeBlock = 32;
    float envelope = 0.0f;
    float envelopeStep = 0.0f;
    double increment = plan.increment;
    double phase = 0.0;
    double detunedPhase = 0.0;
    double overtonePhase = 0.0;
    double tremoloPhase = 0.0;
    float decayLevel = 1.0f;
    uint32_t noiseState = plan.noiseSeed;
    int index = plan.start % size;

    for (int n = 0; n < plan.count; ++n) {
        if (n % kStopCheckBlock == 0 && Stopping()) {
            return n;
        }
        if (n % kEnvelopeBlock == 0) {
            envelope = envelopeShape.At(static_cast<float>(n) / kSampleRate, held);
            const float next = envelopeShape.At(static_cast<float>(n + kEnvelopeBlock) / kSampleRate, held);
            envelopeStep = (next - envelope) / kEnvelopeBlock;
        }
        float sample = Oscillate(kWave, phase, noiseState);
        if (plan.detuned) {
            sample = 0.5f * (sample + Oscillate(kWave, detunedPhase, noiseState));
            detunedPhase = Advance(detunedPhase, increment * plan.detune);
        }
        if (plan.overtone > 0.0f) {
            sample += plan.overtone * SineAt(overtonePhase);
            overtonePhase = Wrap01(overtonePhase + increment * plan.overtoneRatio);
        }
        if (plan.tremoloDepth > 0.0f) {
            sample *= 1.0f - plan.tremoloDepth * 0.5f * (1.0f - SineAt(tremoloPhase));
            tremoloPhase = Advance(tremoloPhase, plan.tremoloIncrement);
        }

        out[index] += plan.gain * envelope * decayLevel * sample;
        // Reaching the end only happens when wrapping; otherwise the buffer was sized to fit.
        if (++index == size) {
            index = 0;
        }

        if (n < plan.sweepSamples) {
            increment *= plan.sweepStep;
        }
        phase = Advance(phase, increment);
        envelope += envelopeStep;
        decayLevel *= plan.decayStep;
    }
    return plan.count;
}

}  // namespace

void RenderNote(Signal& out, double startSeconds, const Voice& voice, double frequency,
                double heldSeconds, float gain, bool wrap) {
    NotePlan plan{};
    plan.count = SamplesFor(NoteLength(voice, heldSeconds));
    plan.start = SamplesFor(startSeconds);
    if (plan.count == 0 || (wrap && out.empty())) {
        return;
    }
    if (!wrap && out.size() < static_cast<size_t>(plan.start + plan.count)) {
        out.resize(plan.start + plan.count, 0.0f);
    }
    plan.increment = frequency / kSampleRate;
    plan.sweepSamples = voice.sweepRatio != 1.0f ? SamplesFor(voice.sweepSeconds) : 0;
    plan.sweepStep =
        plan.sweepSamples > 0 ? std::pow(static_cast<double>(voice.sweepRatio), 1.0 / plan.sweepSamples) : 1.0;
    plan.detuned = voice.detuneCents > 0.0f;
    plan.detune = std::pow(2.0, voice.detuneCents / 1200.0);
    plan.overtone = voice.overtone;
    plan.overtoneRatio = voice.overtoneRatio;
    plan.tremoloDepth = voice.tremoloDepth;
    plan.tremoloIncrement = voice.tremoloHz / kSampleRate;
    plan.decayStep = voice.decaySeconds > 0.0f
                         ? static_cast<float>(std::exp(-1.0 / (voice.decaySeconds * kSampleRate)))
                         : 1.0f;
    plan.gain = gain;
    plan.noiseSeed = voice.noiseSeed != 0 ? voice.noiseSeed : 1u;

    const auto size = static_cast<int>(out.size());
    const auto held = static_cast<float>(heldSeconds);
    int rendered = 0;
    switch (voice.wave) {
        case Wave::Sine: rendered = RenderSamples<Wave::Sine>(out.data(), size, plan, voice.envelope, held); break;
        case Wave::Triangle: rendered = RenderSamples<Wave::Triangle>(out.data(), size, plan, voice.envelope, held); break;
        case Wave::SoftSquare: rendered = RenderSamples<Wave::SoftSquare>(out.data(), size, plan, voice.envelope, held); break;
        case Wave::Noise: rendered = RenderSamples<Wave::Noise>(out.data(), size, plan, voice.envelope, held); break;
    }
    samplesRendered.fetch_add(static_cast<uint64_t>(rendered), std::memory_order_relaxed);
}

void LowPass(Signal& signal, float cutoffHz, int passes) {
    const float coefficient = LowPassCoefficient(cutoffHz);
    for (int pass = 0; pass < passes && !Stopping(); ++pass) {
        float state = 0.0f;
        LowPassPass(signal, coefficient, state);
    }
}

void LowPassLoop(Signal& signal, float cutoffHz, int passes) {
    if (signal.empty()) {
        return;
    }
    const float coefficient = LowPassCoefficient(cutoffHz);
    // The filter forgets its past quickly; priming it with the loop's tail gives the
    // state it would have had coming round from the end.
    const size_t memory = std::min(signal.size(), static_cast<size_t>(std::ceil(30.0f / coefficient)));
    for (int pass = 0; pass < passes && !Stopping(); ++pass) {
        float state = 0.0f;
        for (size_t i = signal.size() - memory; i < signal.size(); ++i) {
            state += coefficient * (signal[i] - state);
        }
        LowPassPass(signal, coefficient, state);
    }
}

void MixInto(Signal& target, const Signal& source, double atSeconds, float gain) {
    if (Stopping()) {
        return;
    }
    const size_t start = static_cast<size_t>(SamplesFor(atSeconds));
    if (target.size() < start + source.size()) {
        target.resize(start + source.size(), 0.0f);
    }
    for (size_t i = 0; i < source.size(); ++i) {
        target[start + i] += gain * source[i];
    }
}

void Normalise(Signal& signal, float peakDecibels) {
    if (Stopping()) {
        return;
    }
    float peak = 0.0f;
    for (float sample : signal) {
        peak = std::max(peak, std::abs(sample));
    }
    if (peak <= 0.0f) {
        return;
    }
    const float scale = DecibelsToGain(peakDecibels) / peak;
    for (float& sample : signal) {
        sample *= scale;
    }
}

void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
    const auto size = static_cast<int>(signal.size());
    const int fadeIn = std::min(SamplesFor(fadeInSeconds), size);
    const int fadeOut = std::min(SamplesFor(fadeOutSeconds), size);
    for (int i = 0; i < fadeIn; ++i) {
        // Half a cosine, flat at both ends: a fade of 4 samples gives 0, 0.15, 0.5 and 0.85. A
        // fade of zero length never enters the loop, so it never divides by zero.
        signal[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn));
    }
    for (int i = 0; i < fadeOut; ++i) {
        // i counts back from the last sample, which ends at exactly zero.
        signal[size - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOut));
    }
}

std::vector<int16_t> ToPcm16(const Signal& signal) {
    if (Stopping()) {
        return {};  // thrown away in any case
    }
    std::vector<int16_t> pcm(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) {
        const float clamped = std::clamp(signal[i], -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lround(clamped * 32767.0f));
    }
    return pcm;
}

Sequencer::Sequencer(double beatsPerMinute, int beats)
    : secondsPerBeat_(60.0 / beatsPerMinute), mix_(LoopSamples(beatsPerMinute, beats), 0.0f) {}

// At 120 beats per minute, 8 beats last 4 seconds. The total is rounded once, so beats that are
// not whole samples add no drift.
size_t Sequencer::LoopSamples(double beatsPerMinute, int beats) {
    return static_cast<size_t>(SamplesFor(beats * (60.0 / beatsPerMinute)));
}

double Sequencer::LengthSeconds() const {
    return static_cast<double>(mix_.size()) / kSampleRate;
}

// Finds a note already rendered or renders and keeps it. Gain is no part of the key: notes are
// kept at gain 1 and Add scales them, so loud and soft plays share one rendering. The match is
// exact, and a length off by a rounding error just costs another rendering.
const Signal& Sequencer::Rendered(const Voice& voice, double lengthBeats, double midiNote) {
    for (const RenderedNote& note : rendered_) {
        if (note.voice == voice && note.lengthBeats == lengthBeats && note.midiNote == midiNote) {
            return note.samples;
        }
    }
    Signal samples;
    RenderNote(samples, 0.0, voice, MidiToHz(midiNote), lengthBeats * secondsPerBeat_, 1.0f);
    rendered_.push_back({voice, lengthBeats, midiNote, std::move(samples)});
    return rendered_.back().samples;
}

void Sequencer::Add(const Voice& voice, double beat, double lengthBeats, double midiNote, float gain) {
    // Between two notes: a making that was stopped adds no more of them.
    if (mix_.empty() || Stopping()) {
        return;
    }
    const Signal& note = Rendered(voice, lengthBeats, midiNote);
    // Anything ringing past the end of the loop lands at its start.
    size_t index = static_cast<size_t>(SamplesFor(beat * secondsPerBeat_)) % mix_.size();
    for (float sample : note) {
        mix_[index] += gain * sample;
        if (++index == mix_.size()) {
            index = 0;
        }
    }
}

}  // namespace engine::synth
