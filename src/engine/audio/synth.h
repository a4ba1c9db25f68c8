#pragma once

// A small synthesiser for the game's sounds: every effect and the music loop are
// built from these pieces when they are first needed, so the game ships no audio files.
// Works in floats (full scale = ±1) at 44100 Hz mono and converts to 16-bit PCM at the end.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::synth {

constexpr int kSampleRate = 44100;

using Signal = std::vector<float>;

int SamplesFor(double seconds);
double MidiToHz(double midiNote);
float DecibelsToGain(float decibels);

enum class Wave {
    Sine,
    Triangle,
    SoftSquare,  // first odd harmonics only: the hollow square colour without the harsh edges
    Noise,
};

// Attack, decay and release in seconds; sustain is a level 0..1.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 1.0f;
    float release = 0.05f;

    // Level at `t` seconds into a note held for `held` seconds; the release starts at `held`
    // from wherever the level was, so a note cut short never jumps.
    float At(float t, float held) const;

    bool operator==(const Adsr&) const = default;
};

// How one note sounds: a tone colour, its shape in time and optional movement.
struct Voice {
    Wave wave = Wave::Sine;
    Adsr envelope;
    float decaySeconds = 0.0f;   // > 0: an exponential fade on top of the envelope (plucks, bells)
    float sweepRatio = 1.0f;     // pitch at the end of the sweep relative to the start
    float sweepSeconds = 0.0f;   // 0 keeps the pitch steady
    float detuneCents = 0.0f;    // > 0 adds a second, slightly sharp oscillator for width
    float overtone = 0.0f;       // level of an extra partial (bells, chimes)
    float overtoneRatio = 2.0f;  // its frequency relative to the note
    float tremoloHz = 0.0f;      // amplitude wobble, for shimmer
    float tremoloDepth = 0.0f;   // 0..1
    uint32_t noiseSeed = 0x9e3779b9u;

    bool operator==(const Voice&) const = default;
};

// Adds one note into `out` starting at `startSeconds`. The buffer grows to fit unless
// `wrap` is set, in which case the part past the end lands at the start: a loop that
// joins itself without a seam.
void RenderNote(Signal& out, double startSeconds, const Voice& voice, double frequency,
                double heldSeconds, float gain, bool wrap = false);

// Seconds a note rings in total once its release has finished.
double NoteLength(const Voice& voice, double heldSeconds);

// How many note samples this process has rendered so far, on any thread: a run that makes
// no sound at all leaves it where it was.
uint64_t SamplesRendered();

// Making a sound can be abandoned part-way, so that a game closing does not wait for its music.
// While a StopWatch lives on a thread, the long loops here (a note's samples, the sequencer's
// notes, the filters' passes, the mixing, the scaling) look at its flag between blocks and, once it is raised, skip what
// is left: the sound they give is then incomplete and only good for throwing away.
class StopWatch {
public:
    explicit StopWatch(const std::atomic<bool>& stop);
    ~StopWatch();
    StopWatch(const StopWatch&) = delete;
    StopWatch& operator=(const StopWatch&) = delete;

    // Whether work on this thread was skipped since the watch began or this was last asked.
    static bool TakeSkipped();
};
// True on a thread whose StopWatch's flag is raised: the caller skips its work (and says so).
bool Stopping();

// One-pole low-pass; each pass adds 6 dB/octave of roll-off.
void LowPass(Signal& signal, float cutoffHz, int passes = 1);

// The same filter treated as circular, so a loop stays seamless after filtering.
void LowPassLoop(Signal& signal, float cutoffHz, int passes = 1);

// Adds `source` into `target` at `atSeconds`, growing the target to fit.
void MixInto(Signal& target, const Signal& source, double atSeconds, float gain = 1.0f);

// Scales so the loudest sample sits at `peakDecibels` (relative to full scale); silence stays silent.
void Normalise(Signal& signal, float peakDecibels);

// Raised-cosine fades at both ends so a sound starts and stops without a click.
void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds);

std::vector<int16_t> ToPcm16(const Signal& signal);

// Lays notes on a beat grid into a loop of fixed length; notes that ring past the end
// wrap round to the beginning so the music repeats without a seam.
class Sequencer {
public:
    Sequencer(double beatsPerMinute, int beats);

    // Samples in a loop of `beats` at that tempo, known without building it.
    static size_t LoopSamples(double beatsPerMinute, int beats);

    double SecondsPerBeat() const { return secondsPerBeat_; }
    double LengthSeconds() const;

    void Add(const Voice& voice, double beat, double lengthBeats, double midiNote, float gain = 1.0f);

    const Signal& Mix() const { return mix_; }
    Signal& Mix() { return mix_; }

private:
    // Music repeats itself: each distinct note is rendered once and mixed in wherever it recurs.
    struct RenderedNote {
        Voice voice;
        double lengthBeats;
        double midiNote;
        Signal samples;
    };
    const Signal& Rendered(const Voice& voice, double lengthBeats, double midiNote);

    double secondsPerBeat_;
    Signal mix_;
    std::vector<RenderedNote> rendered_;
};

}  // namespace engine::synth
