#include "scenes/sounds.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/synth.h"

namespace scenes {
namespace {

using engine::synth::Adsr;
using engine::synth::MidiToHz;
using engine::synth::Signal;
using engine::synth::Voice;
using engine::synth::Wave;
namespace synth = engine::synth;

// Effects peak a little under full scale so several together rarely clip on the mixer.
constexpr float kPeakDecibels = -3.0f;

using Pcm = std::vector<int16_t>;

// Each effect lasts until its last note has rung out. The length is written down with the
// effect because its clip has to know it before a single sample is made: the sound manager
// counts plays of a sound by its length, heard or not.
Pcm FinishEffect(Signal signal, double seconds, double fadeOutSeconds) {
    // Trimmed or filled to the promised length, then faded, so it still ends on silence.
    signal.resize(static_cast<size_t>(synth::SamplesFor(seconds)), 0.0f);
    synth::FadeEdges(signal, 0.002, fadeOutSeconds);
    synth::Normalise(signal, kPeakDecibels);
    return synth::ToPcm16(signal);
}

Voice Bell(float decaySeconds) {
    Voice voice;
    voice.wave = Wave::Sine;
    voice.envelope = Adsr{0.002f, 0.05f, 0.8f, 0.08f};
    voice.decaySeconds = decaySeconds;
    voice.overtone = 0.3f;
    voice.overtoneRatio = 2.0f;
    return voice;
}

Voice NoiseBurst(float decaySeconds, uint32_t seed) {
    Voice voice;
    voice.wave = Wave::Noise;
    voice.envelope = Adsr{0.0005f, 0.0f, 1.0f, 0.004f};
    voice.decaySeconds = decaySeconds;
    voice.noiseSeed = seed;
    return voice;
}

// The contact click at the start of a sound: a softened burst of noise.
void AddClick(Signal& out, const Voice& burst, double seconds, float gain, float cutoffHz) {
    Signal click;
    synth::RenderNote(click, 0.0, burst, 0.0, seconds, gain);
    synth::LowPass(click, cutoffHz, 2);
    synth::MixInto(out, click, 0.0);
}

constexpr double kButtonSeconds = 0.065;
Pcm MakeButton() {
    Signal out;
    Voice blip;
    blip.envelope = Adsr{0.001f, 0.0f, 1.0f, 0.015f};
    blip.decaySeconds = 0.012f;
    blip.sweepRatio = 0.65f;
    blip.sweepSeconds = 0.03f;
    synth::RenderNote(out, 0.0, blip, 1400.0, 0.05, 1.0f);

    AddClick(out, NoiseBurst(0.003f, 17u), 0.008, 0.35f, 3000.0f);
    return FinishEffect(std::move(out), kButtonSeconds, 0.01);
}

constexpr double kTickSeconds = 0.05;
Pcm MakeTick() {
    Signal out;
    Voice tick;
    tick.envelope = Adsr{0.0005f, 0.0f, 1.0f, 0.01f};
    tick.decaySeconds = 0.006f;
    tick.overtone = 0.2f;
    tick.overtoneRatio = 1.5f;
    synth::RenderNote(out, 0.0, tick, 2600.0, 0.04, 1.0f);
    return FinishEffect(std::move(out), kTickSeconds, 0.008);
}

constexpr double kHitSeconds = 0.2;
Pcm MakeHit() {
    // A wooden tock: a short, slightly falling body tone, an inharmonic upper partial
    // that gives the wood, a low thump and the contact click.
    Signal out;
    Voice body;
    body.envelope = Adsr{0.0008f, 0.0f, 1.0f, 0.03f};
    body.decaySeconds = 0.035f;
    body.sweepRatio = 0.75f;
    body.sweepSeconds = 0.05f;
    synth::RenderNote(out, 0.0, body, 700.0, 0.17, 1.0f);

    Voice knock;
    knock.envelope = Adsr{0.0005f, 0.0f, 1.0f, 0.02f};
    knock.decaySeconds = 0.012f;
    synth::RenderNote(out, 0.0, knock, 1850.0, 0.08, 0.45f);

    Voice thump;
    thump.envelope = Adsr{0.002f, 0.0f, 1.0f, 0.03f};
    thump.decaySeconds = 0.03f;
    thump.sweepRatio = 0.7f;
    thump.sweepSeconds = 0.06f;
    synth::RenderNote(out, 0.0, thump, 190.0, 0.12, 0.5f);

    AddClick(out, NoiseBurst(0.004f, 4242u), 0.01, 0.5f, 2500.0f);
    return FinishEffect(std::move(out), kHitSeconds, 0.02);
}

constexpr double kCoinSeconds = 0.61;
Pcm MakeCoin() {
    Signal out;
    Voice ding;
    ding.wave = Wave::SoftSquare;
    ding.envelope = Adsr{0.002f, 0.03f, 0.7f, 0.02f};
    synth::RenderNote(out, 0.0, ding, MidiToHz(83), 0.075, 0.8f);  // B5
    ding.decaySeconds = 0.22f;
    ding.envelope.release = 0.15f;
    synth::RenderNote(out, 0.08, ding, MidiToHz(88), 0.38, 0.8f);  // E6, left to ring
    synth::LowPass(out, 7000.0f);
    return FinishEffect(std::move(out), kCoinSeconds, 0.05);
}

constexpr double kWinSeconds = 1.22;
Pcm MakeWin() {
    // C major arpeggio climbing to a ringing top note over a soft chord.
    Signal out;
    constexpr std::array<int, 5> kNotes{72, 76, 79, 84, 88};
    for (size_t i = 0; i < kNotes.size(); ++i) {
        const bool last = i + 1 == kNotes.size();
        Voice voice = Bell(last ? 0.45f : 0.3f);
        voice.overtone = 0.35f;
        synth::RenderNote(out, 0.085 * i, voice, MidiToHz(kNotes[i]), last ? 0.8 : 0.4, last ? 0.9f : 0.7f);
    }
    Voice pad;
    pad.wave = Wave::Triangle;
    pad.envelope = Adsr{0.12f, 0.2f, 0.6f, 0.35f};
    pad.detuneCents = 6.0f;
    for (int note : {60, 64, 67}) {
        synth::RenderNote(out, 0.3, pad, MidiToHz(note), 0.55, 0.22f);
    }
    return FinishEffect(std::move(out), kWinSeconds, 0.08);
}

constexpr double kGameOverSeconds = 1.47;
Pcm MakeGameOver() {
    // A soft falling phrase ending on the home note: a gentle "never mind", not a buzzer.
    Signal out;
    Voice voice;
    voice.wave = Wave::Triangle;
    voice.envelope = Adsr{0.02f, 0.15f, 0.6f, 0.25f};
    voice.decaySeconds = 0.7f;
    voice.overtone = 0.15f;
    constexpr std::array<int, 4> kNotes{67, 64, 62, 60};  // G4 E4 D4 C4
    for (size_t i = 0; i < kNotes.size(); ++i) {
        const bool last = i + 1 == kNotes.size();
        synth::RenderNote(out, 0.24 * i, voice, MidiToHz(kNotes[i]), last ? 0.5 : 0.2, 1.0f);
    }
    synth::LowPass(out, 2500.0f);
    return FinishEffect(std::move(out), kGameOverSeconds, 0.1);
}

constexpr double kRewardedSeconds = 0.71;
Pcm MakeRewarded() {
    // Quick high pings running up the pentatonic scale, each with a little shimmer.
    Signal out;
    constexpr std::array<int, 7> kNotes{84, 86, 88, 91, 93, 96, 100};
    for (size_t i = 0; i < kNotes.size(); ++i) {
        Voice ping = Bell(0.12f + 0.03f * i);
        ping.overtone = 0.2f;
        ping.overtoneRatio = 2.76f;  // a glassy, inharmonic partial
        ping.tremoloHz = 14.0f;
        ping.tremoloDepth = 0.35f;
        synth::RenderNote(out, 0.055 * i, ping, MidiToHz(kNotes[i]), 0.3, 0.6f);
    }
    Signal air;
    synth::RenderNote(air, 0.0, NoiseBurst(0.2f, 99u), 0.0, 0.5, 0.05f);
    synth::LowPass(air, 5000.0f);
    synth::MixInto(out, air, 0.05);
    return FinishEffect(std::move(out), kRewardedSeconds, 0.08);
}

constexpr double kUnlockSeconds = 1.05;
Pcm MakeUnlock() {
    // A rising, wavering sweep that opens onto a ringing chord.
    Signal out;
    Voice sweep;
    sweep.envelope = Adsr{0.05f, 0.1f, 0.8f, 0.1f};
    sweep.sweepRatio = 3.0f;
    sweep.sweepSeconds = 0.35f;
    sweep.tremoloHz = 18.0f;
    sweep.tremoloDepth = 0.5f;
    synth::RenderNote(out, 0.0, sweep, 600.0, 0.3, 0.5f);

    for (int note : {79, 84, 88}) {  // G5 C6 E6
        Voice chime = Bell(0.4f);
        chime.tremoloHz = 7.0f;
        chime.tremoloDepth = 0.3f;
        synth::RenderNote(out, 0.32, chime, MidiToHz(note), 0.65, 0.45f);
    }
    return FinishEffect(std::move(out), kUnlockSeconds, 0.1);
}

// ---------------------------------------------------------------- music loop

// Eight bars of 4/4 at 90 beats a minute: 21.3 seconds, exactly 29400 samples a beat.
constexpr double kTempo = 90.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;

struct Chord {
    std::array<int, 3> notes;
    int bass;
};

// I vi IV V, I iii IV V in C major; the last G leads back into the first C.
constexpr std::array<Chord, kBars> kChords{{
    {{60, 64, 67}, 48},  // C
    {{57, 60, 64}, 45},  // Am
    {{57, 60, 65}, 41},  // F
    {{55, 59, 62}, 43},  // G
    {{60, 64, 67}, 48},  // C
    {{55, 59, 64}, 40},  // Em
    {{57, 60, 65}, 41},  // F
    {{55, 59, 62}, 43},  // G
}};

struct MelodyNote {
    double beat;
    double length;
    int note;
};

constexpr std::array<MelodyNote, 26> kMelody{{
    {0, 1, 76}, {1, 1, 79}, {2, 2, 84},                    // E G C
    {4, 1.5, 81}, {5.5, 0.5, 79}, {6, 2, 76},              // A G E
    {8, 1, 77}, {9, 1, 81}, {10, 1, 84}, {11, 1, 81},      // F A C A
    {12, 3, 79}, {15, 1, 74},                              // G D
    {16, 1, 76}, {17, 1, 79}, {18, 1.5, 84}, {19.5, 0.5, 86},  // E G C D
    {20, 2, 83}, {22, 2, 79},                              // B G
    {24, 1, 81}, {25, 1, 79}, {26, 1, 77}, {27, 1, 76},    // A G F E
    {28, 2, 74}, {30, 1, 71}, {31, 1, 74},                 // D B D, leading back to the first E
}};

Pcm MakeBackground() {
    synth::Sequencer pads(kTempo, kBars * kBeatsPerBar);
    synth::Sequencer lead(kTempo, kBars * kBeatsPerBar);

    Voice pad;
    pad.wave = Wave::Triangle;
    pad.envelope = Adsr{0.9f, 0.6f, 0.8f, 1.4f};
    pad.detuneCents = 7.0f;

    Voice bass;
    bass.envelope = Adsr{0.03f, 0.25f, 0.75f, 0.4f};
    bass.overtone = 0.25f;

    Voice pluck;
    pluck.wave = Wave::Triangle;
    pluck.envelope = Adsr{0.005f, 0.1f, 0.6f, 0.25f};
    pluck.decaySeconds = 0.3f;

    Voice melody = Bell(1.2f);
    melody.envelope = Adsr{0.015f, 0.3f, 0.55f, 0.5f};
    melody.overtone = 0.2f;

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar];
        const double start = bar * kBeatsPerBar;
        for (int note : chord.notes) {
            pads.Add(pad, start, kBeatsPerBar, note, 0.18f);
        }
        pads.Add(bass, start, 1.8, chord.bass, 0.4f);
        pads.Add(bass, start + 2, 1.8, chord.bass, 0.3f);
        // Off-beat plucks an octave up give the pads a gentle pulse.
        constexpr std::array<int, 4> kPattern{0, 1, 2, 1};
        for (int step = 0; step < kBeatsPerBar; ++step) {
            lead.Add(pluck, start + step + 0.5, 0.4, chord.notes[kPattern[step]] + 12, 0.1f);
        }
    }
    for (const MelodyNote& note : kMelody) {
        lead.Add(melody, note.beat, note.length * 0.9, note.note, 0.32f);
    }

    // Circular filters keep the seam invisible; no edge fades, the loop has no edges.
    Signal& mix = pads.Mix();
    synth::LowPassLoop(mix, 1400.0f, 2);
    const Signal& top = lead.Mix();
    for (size_t i = 0; i < mix.size(); ++i) {
        mix[i] += top[i];
    }
    synth::LowPassLoop(mix, 6000.0f);
    synth::Normalise(mix, kPeakDecibels);
    return synth::ToPcm16(mix);
}

engine::AudioClip Effect(const char* name, double seconds, Pcm (*make)()) {
    return engine::AudioClip(name, static_cast<size_t>(synth::SamplesFor(seconds)), make);
}

}  // namespace

GameSounds::GameSounds()
    : background("background", synth::Sequencer::LoopSamples(kTempo, kBars * kBeatsPerBar), MakeBackground),
      button(Effect("button", kButtonSeconds, MakeButton)),
      coin(Effect("coin", kCoinSeconds, MakeCoin)),
      gameOver(Effect("gameOver", kGameOverSeconds, MakeGameOver)),
      tick(Effect("tick", kTickSeconds, MakeTick)),
      rewarded(Effect("rewarded", kRewardedSeconds, MakeRewarded)),
      unlock(Effect("unlock", kUnlockSeconds, MakeUnlock)),
      hit(Effect("hit", kHitSeconds, MakeHit)),
      win(Effect("win", kWinSeconds, MakeWin)) {}

std::array<const engine::AudioClip*, 9> GameSounds::InMakingOrder() const {
    return {&background, &button, &hit, &win, &coin, &tick, &unlock, &rewarded, &gameOver};
}

const GameSounds& GetGameSounds() {
    static const GameSounds sounds;
    return sounds;
}

}  // namespace scenes
