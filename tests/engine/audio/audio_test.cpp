/*
 * Checks the path a sound takes from synthesis to the mixer. Float signals are rendered, filtered
 * and turned into 16-bit samples, wrapped in clips that may be made only on demand, and played
 * through channels whose effect is read back from SDL_mixer by chunk pointer and volume. The audio
 * system is one object shared by the whole process, so the fixtures put it in a known state before
 * a test and close it after. The channel tests run both with SDL's dummy driver and with no
 * device, since the state the game sees must be the same. The tests of background making hold
 * makers up with atomic flags, so that the moment they look at is certain to be under way.
 */
#include "engine/audio/audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/synth.h"
#include "scenes/sounds.h"

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioSystem;
namespace synth = engine::synth;

// The largest 16-bit sample, taken as 0 dB when levels are compared.
constexpr float kFullScale = 32767.0f;

// ---------------------------------------------------------------- helpers

// Positive-going zero crossings per second over [from, to) seconds: the pitch of a clean tone.
double CrossingsPerSecond(const synth::Signal& signal, double from, double to) {
    const int begin = synth::SamplesFor(from);
    // The end is cut to the signal's length, but the count is still divided by the span asked for,
    // so a signal that stops before `to` reads too low.
    const int end = std::min(synth::SamplesFor(to), static_cast<int>(signal.size()));
    int crossings = 0;
    for (int i = begin + 1; i < end; ++i) {
        // Strictly below zero and then at or above it: a sample of exactly zero is counted once,
        // not on both sides.
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) {
            ++crossings;
        }
    }
    return crossings / (to - from);
}

// Root mean square, the measure of loudness used here; an empty signal counts as silence instead
// of dividing by zero.
double Rms(const synth::Signal& signal) {
    double sum = 0.0;
    for (float sample : signal) {
        sum += static_cast<double>(sample) * sample;
    }
    return signal.empty() ? 0.0 : std::sqrt(sum / signal.size());
}

// The same over samples [begin, end) of a 16-bit clip, in sample units, so limits are given as
// shares of kFullScale or of another such figure.
double Rms(const std::vector<int16_t>& samples, size_t begin, size_t end) {
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return end > begin ? std::sqrt(sum / (end - begin)) : 0.0;
}

synth::Signal Tone(double hz, double seconds) {
    synth::Signal signal;
    synth::Voice voice;
    // Attack and release of a millisecond, no decay and full sustain: the tone is level nearly
    // throughout, so its RMS stands for its amplitude.
    voice.envelope = synth::Adsr{0.001f, 0.0f, 1.0f, 0.001f};
    synth::RenderNote(signal, 0.0, voice, hz, seconds, 1.0f);
    return signal;
}

// Waits for something another thread does, with a deadline far beyond what it needs; nothing
// here is timed.
bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is looked at before the deadline, so something already done returns true
    // without sleeping.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Largest step between neighbours, counting the step from the last sample back to the first.
float LargestCircularStep(const synth::Signal& signal) {
    // Needs at least one sample, as front() and back() of an empty vector are undefined.
    float largest = std::abs(signal.front() - signal.back());
    for (size_t i = 1; i < signal.size(); ++i) {
        largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
    }
    return largest;
}

// ---------------------------------------------------------------- synthesiser

TEST(Synth, OscillatorsPlayTheRequestedPitch) {
    for (synth::Wave wave : {synth::Wave::Sine, synth::Wave::Triangle, synth::Wave::SoftSquare}) {
        for (double hz : {110.0, 440.0, 1760.0}) {
            synth::Signal signal;
            synth::Voice voice;
            voice.wave = wave;
            synth::RenderNote(signal, 0.0, voice, hz, 1.0, 1.0f);
            // The window leaves out the first and last tenth of a second. Over 0.8 s one crossing
            // more or less is 1.25 a second, which the fixed 2 allows for at low pitches: 110 Hz
            // may be off by 3.1, 1760 Hz by 19.6.
            EXPECT_NEAR(CrossingsPerSecond(signal, 0.1, 0.9), hz, hz * 0.01 + 2.0)
                << "wave " << static_cast<int>(wave) << " at " << hz << " Hz";
        }
    }
}

TEST(Synth, NoiseIsBroadAndRepeatable) {
    synth::Voice voice;
    voice.wave = synth::Wave::Noise;
    synth::Signal first;
    synth::Signal second;
    synth::RenderNote(first, 0.0, voice, 0.0, 0.5, 1.0f);
    synth::RenderNote(second, 0.0, voice, 0.0, 0.5, 1.0f);
    // With the same seed, two renderings must agree sample for sample; the clips could not be the
    // same on every run otherwise.
    EXPECT_EQ(first, second);
    // White noise crosses zero far more often than any tone the game uses.
    EXPECT_GT(CrossingsPerSecond(first, 0.05, 0.45), 5000.0);
    voice.noiseSeed = 12345u;
    synth::Signal reseeded;
    synth::RenderNote(reseeded, 0.0, voice, 0.0, 0.5, 1.0f);
    EXPECT_NE(first, reseeded);
}

TEST(Synth, EnvelopeRisesSettlesAndReleasesWithoutJumps) {
    // In order: attack seconds, decay seconds, sustain level, release seconds.
    const synth::Adsr adsr{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t;
        float held;
        float level;
    };
    // With the note held 1 s, t=0.15 is halfway through the decay from 1 to 0.5, so 0.75; t=1.1 is
    // halfway through the 0.2 s release from 0.5, so 0.25. Times before the note and long after it
    // give zero. In the last row group the note is let go at 0.05 s with the level at 0.5, and 0.1
    // s later half of that is left.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},   {0.05f, 1.0f, 0.5f},  {0.1f, 1.0f, 1.0f},  {0.15f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},   {1.1f, 1.0f, 0.25f},  {1.2f, 1.0f, 0.0f},  {5.0f, 1.0f, 0.0f},
        {-0.1f, 1.0f, 0.0f},
        // Let go during the attack: the release starts from where the level had got to.
        {0.05f, 0.05f, 0.5f}, {0.15f, 0.05f, 0.25f}, {0.25f, 0.05f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(adsr.At(c.t, c.held), c.level, 1e-4f) << "t=" << c.t << " held=" << c.held;
    }
}

TEST(Synth, PitchSweepGlidesToItsTarget) {
    synth::Signal signal;
    synth::Voice voice;
    // The pitch moves to half its start over the first half second and then stays: 1000 Hz down to
    // 500 Hz.
    voice.sweepRatio = 0.5f;
    voice.sweepSeconds = 0.5f;
    synth::RenderNote(signal, 0.0, voice, 1000.0, 1.0, 1.0f);
    // In 50 ms one crossing weighs 20 a second, hence the wide tolerance; 980 stands for 49
    // crossings, a little under the starting pitch because the glide has already begun.
    EXPECT_NEAR(CrossingsPerSecond(signal, 0.0, 0.05), 980.0, 30.0);
    EXPECT_NEAR(CrossingsPerSecond(signal, 0.6, 0.95), 500.0, 10.0);
}

TEST(Synth, LowPassKeepsTheLowsAndCutsTheHighs) {
    synth::Signal low = Tone(200.0, 0.5);
    synth::Signal high = Tone(8000.0, 0.5);
    // Levels are taken before filtering, as LowPass works in place and the test compares each tone
    // with itself.
    const double lowBefore = Rms(low);
    const double highBefore = Rms(high);
    synth::LowPass(low, 1000.0f, 2);
    synth::LowPass(high, 1000.0f, 2);
    // The cutoff lies well above the 200 Hz tone and three octaves below the 8000 Hz one, so one
    // should pass nearly whole and the other all but vanish.
    EXPECT_GT(Rms(low) / lowBefore, 0.9);
    EXPECT_LT(Rms(high) / highBefore, 0.05);
}

TEST(Synth, SequencerWrapsRingingNotesRoundToTheStart) {
    synth::Sequencer sequencer(120.0, 4);  // two seconds
    ASSERT_EQ(sequencer.Mix().size(), static_cast<size_t>(2 * synth::kSampleRate));
    synth::Voice voice;
    // At 120 beats a minute a beat is 0.5 s. The note starts at 1.75 s, is held to 2.25 s and
    // fades out by 2.35 s, so in a 2 s loop it sounds again from 0 to 0.35 s.
    voice.envelope = synth::Adsr{0.01f, 0.0f, 1.0f, 0.1f};
    // Starts half a beat before the end and is held a whole beat: half of it lands at the start.
    sequencer.Add(voice, 3.5, 1.0, 69.0);
    const synth::Signal& mix = sequencer.Mix();
    // A note running past the end must not lengthen the loop.
    ASSERT_EQ(mix.size(), static_cast<size_t>(2 * synth::kSampleRate));
    const synth::Signal head(mix.begin(), mix.begin() + synth::SamplesFor(0.2));
    const synth::Signal middle(mix.begin() + synth::SamplesFor(0.5), mix.begin() + synth::SamplesFor(1.5));
    // The first 0.2 s lies inside the held part, where a full sine has an RMS near 0.71; from 0.5
    // s to 1.5 s nothing was written, so the samples are exactly zero.
    EXPECT_GT(Rms(head), 0.5);
    EXPECT_EQ(Rms(middle), 0.0);
    // A 440 Hz sine moves at most 2π·440/44100 ≈ 0.063 a sample; a seam would be a bigger step.
    EXPECT_LT(LargestCircularStep(mix), 0.07f);

    // Filtered as a copy, since `mix` refers to the sequencer's own buffer. A filter that started
    // from rest at the first sample would lag differently at the two ends and open a step at the
    // seam, where the note is still sounding.
    synth::Signal filtered = mix;
    synth::LowPassLoop(filtered, 2000.0f, 2);
    EXPECT_LT(LargestCircularStep(filtered), 0.07f);
}

TEST(Synth, NormaliseFadeAndPcmConversion) {
    synth::Signal signal = Tone(300.0, 0.2);
    synth::Normalise(signal, -3.0f);
    float peak = 0.0f;
    for (float sample : signal) {
        peak = std::max(peak, std::abs(sample));
    }
    // -3 dB is 10^(-3/20), about 0.7079 of full scale.
    EXPECT_NEAR(peak, 0.7079f, 1e-3f);

    synth::FadeEdges(signal, 0.01, 0.01);
    EXPECT_EQ(signal.front(), 0.0f);
    EXPECT_EQ(signal.back(), 0.0f);

    // Silence has a peak of zero, so there is no gain that would bring it to -3 dB; it has to come
    // back untouched and not as infinities or NaN.
    synth::Signal silence(100, 0.0f);
    synth::Normalise(silence, -3.0f);
    EXPECT_EQ(silence, synth::Signal(100, 0.0f));

    // Samples are scaled by 32767 and rounded, so 0.5 gives 16383.5 and then 16384. Values beyond
    // ±1 are held at the limit instead of wrapping round to the other sign, and the lowest result
    // is -32767, the mirror of the highest.
    const std::vector<int16_t> pcm = synth::ToPcm16({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f});
    EXPECT_EQ(pcm, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

// ---------------------------------------------------------------- the game's sounds

struct NamedClip {
    // Points into the GameSounds the list was built from, which must outlive it.
    const AudioClip* clip;
    std::string name;
    // Music is held to a different length and is let off starting and ending in silence, as it
    // loops.
    bool isMusic;
};

// The tests below see just the clips listed here, so a new sound has to be added to be checked.
// Each name must equal the clip's own, which is compared in the first test.
std::vector<NamedClip> AllSounds(const scenes::GameSounds& s) {
    return {
        {&s.background, "background", true}, {&s.button, "button", false}, {&s.coin, "coin", false},
        {&s.gameOver, "gameOver", false},    {&s.tick, "tick", false},      {&s.rewarded, "rewarded", false},
        {&s.unlock, "unlock", false},        {&s.hit, "hit", false},        {&s.win, "win", false},
    };
}

// A set of the game's sounds of these tests' own, made once for all of them; the game's set is
// left unmade, as a run without a device leaves it.
const scenes::GameSounds& MadeSounds() {
    // Built at the first call and kept until the process ends, so the clips made for one test stay
    // made for the next and pointers to them stay good.
    static const scenes::GameSounds sounds;
    return sounds;
}

std::vector<NamedClip> AllSounds() {
    return AllSounds(MadeSounds());
}

TEST(GameSounds, EachClipIsNamedAndLastsTheRightTime) {
    // A set of its own, because the shared one may already have been made by an earlier test and
    // Made() would then be true from the start.
    const scenes::GameSounds fresh;
    for (const NamedClip& sound : AllSounds(fresh)) {
        SCOPED_TRACE(sound.name);
        const AudioClip& clip = *sound.clip;
        EXPECT_EQ(clip.name, sound.name);
        EXPECT_EQ(clip.sampleRate, 44100);
        // The length is there before the sound is: plays are counted by it, heard or not.
        EXPECT_FALSE(clip.Made());
        // Read before Samples(), which makes the sound: the length promised beforehand has to
        // match the number of samples that then come out, and must not change afterwards.
        const float promised = clip.Length();
        EXPECT_FLOAT_EQ(promised, static_cast<float>(clip.Samples().size()) / 44100.0f);
        EXPECT_TRUE(clip.Made());
        EXPECT_EQ(clip.Length(), promised);
        if (sound.isMusic) {
            EXPECT_GE(clip.Length(), 16.0f);
            EXPECT_LE(clip.Length(), 24.0f);
        } else {
            EXPECT_GE(clip.Length(), 0.05f);
            EXPECT_LE(clip.Length(), 1.5f);
        }
    }
}

TEST(GameSounds, EachClipIsAudibleAndPeaksNearMinusThreeDecibels) {
    for (const NamedClip& sound : AllSounds()) {
        SCOPED_TRACE(sound.name);
        const auto& samples = sound.clip->Samples();
        ASSERT_FALSE(samples.empty());
        int peak = 0;
        for (int16_t sample : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        // ToPcm16 holds loud samples at 32767, so a peak at that value would mean the sound was
        // cut off.
        EXPECT_LT(peak, 32767) << "clipped";
        const double peakDecibels = 20.0 * std::log10(peak / kFullScale);
        // Half a decibel either way lets the peak lie between about 21,900 and 24,570.
        EXPECT_NEAR(peakDecibels, -3.0, 0.5);
        // A single loud click could meet the peak test alone; the RMS asks for about 983 over the
        // whole clip.
        EXPECT_GT(Rms(samples, 0, samples.size()), 0.03 * kFullScale) << "barely audible";
    }
}

TEST(GameSounds, EffectsStartAndEndInSilence) {
    for (const NamedClip& sound : AllSounds()) {
        if (sound.isMusic) {
            continue;
        }
        SCOPED_TRACE(sound.name);
        const auto& samples = sound.clip->Samples();
        // A jump from or to silence at either end is heard as a click.
        EXPECT_LE(std::abs(samples.front()), 16);
        EXPECT_LE(std::abs(samples.back()), 16);
        // 44 samples are about a millisecond at 44,100 Hz. Within it no step may pass a quarter of
        // full scale, so a sound cannot start at zero and then leap.
        const size_t oneMillisecond = 44;
        for (size_t i = 1; i < oneMillisecond; ++i) {
            EXPECT_LE(std::abs(samples[i] - samples[i - 1]), 0.25 * kFullScale);
        }
    }
}

TEST(GameSounds, NoTwoSoundsAreAlike) {
    const std::vector<NamedClip> sounds = AllSounds();
    for (size_t a = 0; a < sounds.size(); ++a) {
        for (size_t b = a + 1; b < sounds.size(); ++b) {
            const auto& first = sounds[a].clip->Samples();
            const auto& second = sounds[b].clip->Samples();
            // Clips differ in length, so only the stretch both have is compared, lined up at their
            // starts.
            const size_t common = std::min(first.size(), second.size());
            double dot = 0.0;
            double firstEnergy = 0.0;
            double secondEnergy = 0.0;
            for (size_t i = 0; i < common; ++i) {
                dot += static_cast<double>(first[i]) * second[i];
                firstEnergy += static_cast<double>(first[i]) * first[i];
                secondEnergy += static_cast<double>(second[i]) * second[i];
            }
            // 1 for the same waveform at any loudness, near 0 for unrelated ones. The added 1.0
            // keeps the division defined if both stretches are silent, and is lost beside real
            // energies.
            const double correlation = dot / std::sqrt(firstEnergy * secondEnergy + 1.0);
            // The absolute value is taken because an upside-down copy, at -1, sounds the same.
            EXPECT_LT(std::abs(correlation), 0.5) << sounds[a].name << " sounds like " << sounds[b].name;
        }
    }
}

TEST(GameSounds, BackgroundLoopJoinsItsStartWithoutAJump) {
    const auto& samples = MadeSounds().background.Samples();
    std::vector<int> steps;
    steps.reserve(samples.size());
    for (size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    }
    // Puts the step that 99% of the others do not exceed in its place without sorting them all; of
    // 1,000 steps that is index 990. The order of the rest is lost, which does not matter here.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int usualLargeStep = steps[steps.size() * 99 / 100];
    const int seam = std::abs(samples.front() - samples.back());
    // The loop's own waveform sets the limit: a seam no larger than its common large steps does
    // not stand out as a click.
    EXPECT_LE(seam, usualLargeStep);

    // Fading both ends to silence would also remove the jump, but leave a gap each time round.
    const size_t tenth = 4410;
    const double whole = Rms(samples, 0, samples.size());
    EXPECT_GT(Rms(samples, 0, tenth), 0.25 * whole);
    EXPECT_GT(Rms(samples, samples.size() - tenth, samples.size()), 0.25 * whole);
}

// ---------------------------------------------------------------- clips

TEST(AudioClip, LengthComesFromSamplesAndRate) {
    struct Case {
        size_t samples;
        int rate;
        float seconds;
    };
    // A rate of zero must give a length of zero rather than a division by zero.
    const Case cases[] = {{44100, 44100, 1.0f}, {22050, 44100, 0.5f}, {0, 44100, 0.0f},
                          {8000, 8000, 1.0f},   {100, 0, 0.0f}};
    for (const Case& c : cases) {
        const AudioClip clip("clip", std::vector<int16_t>(c.samples, 0), c.rate);
        EXPECT_FLOAT_EQ(clip.Length(), c.seconds) << c.samples << " samples at " << c.rate;
    }
}

TEST(AudioClip, AClipMadeOnDemandKeepsTheLengthItPromised) {
    struct Case {
        size_t promised;
        size_t given;  // by the maker
    };
    // The maker gives as many samples as promised, too few, too many, or none; the clip has the
    // promised number in each case, filled up with silence or cut.
    const Case cases[] = {{100, 100}, {100, 60}, {100, 150}, {50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.given << " samples made for " << c.promised << " promised");
        // Caught by reference, so makings started by the clip and by its copies all add to this
        // one count.
        int calls = 0;
        const AudioClip clip("lazy", c.promised, [&] {
            ++calls;
            return std::vector<int16_t>(c.given, 7);
        }, 1000);
        EXPECT_FALSE(clip.Made());
        EXPECT_FLOAT_EQ(clip.Length(), static_cast<float>(c.promised) / 1000.0f);
        // Taken while the clip is unmade, so it carries the maker and not the sound; further down
        // it has to run the maker itself, which is the second call.
        const AudioClip copy = clip;
        EXPECT_EQ(calls, 0) << "neither the length nor a copy makes the sound";

        const std::vector<int16_t>& samples = clip.Samples();
        ASSERT_EQ(samples.size(), c.promised);
        const size_t kept = std::min(c.given, c.promised);
        EXPECT_EQ(std::count(samples.begin(), samples.begin() + kept, 7), static_cast<std::ptrdiff_t>(kept));
        EXPECT_EQ(std::count(samples.begin() + kept, samples.end(), 0), static_cast<std::ptrdiff_t>(c.promised - kept))
            << "what the maker fell short by is silence";
        EXPECT_TRUE(clip.Made());
        EXPECT_FLOAT_EQ(clip.Length(), static_cast<float>(c.promised) / 1000.0f);
        // A second request, there to show that the kept samples are used again.
        clip.Samples();
        EXPECT_EQ(calls, 1) << "made once";

        EXPECT_FALSE(copy.Made()) << "a copy taken before makes its own";
        EXPECT_EQ(copy.Samples(), samples);
        const AudioClip later = clip;
        EXPECT_TRUE(later.Made());
        EXPECT_EQ(calls, 2) << "a copy of a made clip carries the sound";
    }
}

// ---------------------------------------------------------------- channels, with and without a device

enum class Device { None, Dummy };

// GoogleTest takes only letters, digits and underscores in these names.
std::string DeviceName(const ::testing::TestParamInfo<Device>& info) {
    return info.param == Device::None ? "WithoutDevice" : "WithDummyDevice";
}

AudioClip ToneClip(const std::string& name, double hz, double seconds) {
    return AudioClip(name, synth::ToPcm16(Tone(hz, seconds)));
}

// Mixer volumes (0..128) of the one-shot channels sounding `clip`.
std::vector<int> OneShotVolumes(const AudioClip& clip) {
    // The first kMainChannels mixer channels are kept for main clips, so the search starts after
    // them. Passing -1 to Mix_Volume reads the volume without setting it, and a channel turned
    // down to 0 is still listed.
    std::vector<int> volumes;
    for (int channel = AudioSystem::kMainChannels; channel < AudioSystem::kMixerChannels; ++channel) {
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == clip.DeviceChunk()) {
            volumes.push_back(Mix_Volume(channel, -1));
        }
    }
    return volumes;
}

// The mixer channel sounding `clip` as a main clip, or -1.
int MainMixerChannel(const AudioClip& clip) {
    // Searches every channel, since main clips beyond the reserved ones may sit higher up. It
    // cannot tell a one-shot apart, so it is used for clips that are not also playing as
    // one-shots.
    for (int channel = 0; channel < AudioSystem::kMixerChannels; ++channel) {
        // Mix_GetChunk may still name the last chunk of a channel that has ended, so the channel
        // must also be active. SDL_mixer counts a paused channel as playing.
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == clip.DeviceChunk()) {
            return channel;
        }
    }
    return -1;
}

void OpenDummyDevice() {
    // SDL reads the variable when audio is started, so it has to be set before Open. The dummy
    // driver takes the sound and plays nothing, which lets these tests run without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioSystem::Get().Open());
}

// The same game logic must hold whether or not sound can be heard. Without a device the
// system is closed first, which is exactly the state of a run that never opened it.
class AudioChannelTest : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        if (GetParam() == Device::Dummy) {
            OpenDummyDevice();
        } else {
            // An earlier test or another suite may have left the shared system open.
            AudioSystem::Get().Close();
            ASSERT_FALSE(AudioSystem::Get().Available());
        }
    }
    // Closed after each test so that no device or sounding channel is carried into the next.
    void TearDown() override { AudioSystem::Get().Close(); }

    bool WithDevice() const { return GetParam() == Device::Dummy; }

    // Three seconds each, so that neither ends by itself while a test is looking at it.
    AudioClip music_ = ToneClip("music", 330.0, 3.0);
    AudioClip effect_ = ToneClip("effect", 880.0, 3.0);
};

TEST_P(AudioChannelTest, PlayPauseResumeAndStop) {
    AudioChannel channel;
    EXPECT_FALSE(channel.IsPlaying());
    channel.Play();
    EXPECT_FALSE(channel.IsPlaying()) << "nothing to play without a clip";

    channel.SetClip(&music_);
    channel.SetLoop(true);
    EXPECT_EQ(channel.Clip(), &music_);
    EXPECT_TRUE(channel.Loop());

    // One call on the channel and the state it must leave behind.
    struct Step {
        void (AudioChannel::*action)();
        const char* name;
        bool playing;
        bool paused;
    };
    // The rows run on one channel and each starts from the state the row before left, so their
    // order matters. Resuming works only from a pause: before the first play and after a stop it
    // changes nothing.
    const Step steps[] = {
        {&AudioChannel::UnPause, "resume before playing", false, false},
        {&AudioChannel::Play, "play", true, false},
        {&AudioChannel::Pause, "pause", false, true},
        {&AudioChannel::Pause, "pause again", false, true},
        {&AudioChannel::UnPause, "resume", true, false},
        {&AudioChannel::UnPause, "resume again", true, false},
        {&AudioChannel::Stop, "stop", false, false},
        {&AudioChannel::UnPause, "resume after stop", false, false},
        {&AudioChannel::Pause, "pause after stop", false, false},
        {&AudioChannel::Play, "play again", true, false},
        {&AudioChannel::Play, "restart", true, false},
    };
    for (const Step& step : steps) {
        (channel.*step.action)();
        EXPECT_EQ(channel.IsPlaying(), step.playing) << step.name;
        EXPECT_EQ(channel.IsPaused(), step.paused) << step.name;
        if (WithDevice()) {
            // The mixer follows: a stopped clip is gone, a paused one still holds its channel.
            const bool holdsMixerChannel = step.playing || step.paused;
            EXPECT_EQ(MainMixerChannel(music_) >= 0, holdsMixerChannel) << step.name;
        }
    }

    channel.SetClip(&effect_);
    EXPECT_FALSE(channel.IsPlaying()) << "changing the clip stops the old one";
}

TEST_P(AudioChannelTest, AClipNotLoopedEndsByItselfAndALoopedOneGoesOn) {
    // Two milliseconds long, so the unlooped channel is over almost at once. Both channels play
    // this same clip, and the loop flag is the only difference between them.
    const AudioClip blip = ToneClip("blip", 1000.0, 0.002);
    AudioChannel once;
    AudioChannel looped;
    once.SetClip(&blip);
    looped.SetClip(&blip);
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    // Waits for an event, with a deadline far beyond the clip's length; nothing here is timed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (once.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
}

TEST_P(AudioChannelTest, VolumeAndMuteReachTheMainClipAndSoundingOneShots) {
    AudioChannel channel;
    EXPECT_FLOAT_EQ(channel.Volume(), 1.0f);
    EXPECT_FALSE(channel.Mute());
    // Volumes outside 0 to 1 are held at the nearer end.
    channel.SetVolume(1.7f);
    EXPECT_FLOAT_EQ(channel.Volume(), 1.0f);
    channel.SetVolume(-0.3f);
    EXPECT_FLOAT_EQ(channel.Volume(), 0.0f);

    // The mixer counts to 128, and a one-shot's volume is the channel's times its own scale: the
    // music is at 0.5 x 128 = 64, the effect at 0.5 x 0.5 x 128 = 32.
    channel.SetVolume(0.5f);
    channel.SetClip(&music_);
    channel.SetLoop(true);
    channel.Play();
    channel.PlayOneShot(effect_, 0.5f);

    // Muting has to reach the one-shot already sounding as well as the main clip, and unmuting
    // must bring each back to its own level.
    channel.SetMute(true);
    EXPECT_TRUE(channel.Mute());
    EXPECT_FLOAT_EQ(channel.Volume(), 0.5f) << "muting keeps the volume to come back to";
    EXPECT_TRUE(channel.IsPlaying()) << "muted is not stopped";
    if (WithDevice()) {
        EXPECT_EQ(Mix_Volume(MainMixerChannel(music_), -1), 0);
        EXPECT_EQ(OneShotVolumes(effect_), std::vector<int>{0});
    }

    channel.SetMute(false);
    if (WithDevice()) {
        EXPECT_EQ(Mix_Volume(MainMixerChannel(music_), -1), 64);
        EXPECT_EQ(OneShotVolumes(effect_), std::vector<int>{32});
    }
    // A change of volume also reaches sounds under way: the music goes to 128 and the effect,
    // still scaled by 0.5, to 64.
    channel.SetVolume(1.0f);
    if (WithDevice()) {
        EXPECT_EQ(Mix_Volume(MainMixerChannel(music_), -1), 128);
        EXPECT_EQ(OneShotVolumes(effect_), std::vector<int>{64});
    }
}

TEST_P(AudioChannelTest, OneShotsAreCountedAndLeaveTheMainClipAlone) {
    AudioChannel channel;
    EXPECT_EQ(channel.OneShotsStarted(), 0);
    // Played before any clip is set: a one-shot does not need a main clip.
    channel.PlayOneShot(effect_, 0.5f);
    EXPECT_FALSE(channel.IsPlaying()) << "a one-shot is not the main clip";

    channel.SetClip(&music_);
    channel.SetLoop(true);
    channel.Play();
    channel.PlayOneShot(effect_, 0.25f);
    EXPECT_EQ(channel.OneShotsStarted(), 2);
    EXPECT_FLOAT_EQ(channel.LastOneShotScale(), 0.25f);
    EXPECT_TRUE(channel.IsPlaying());

    channel.SetMute(true);
    channel.PlayOneShot(effect_, 0.8f);
    EXPECT_EQ(channel.OneShotsStarted(), 3) << "muted one-shots still count";
    // A negative scale is held at 0; the one-shot still counts and still takes a mixer channel.
    channel.PlayOneShot(effect_, -1.0f);
    EXPECT_FLOAT_EQ(channel.LastOneShotScale(), 0.0f);

    if (WithDevice()) {
        // All four one-shots are long enough to be sounding still, including the muted one and the
        // one at scale 0.
        EXPECT_EQ(OneShotVolumes(effect_).size(), 4u);
        EXPECT_LT(MainMixerChannel(music_), AudioSystem::kMainChannels) << "music sits on a reserved channel";
    }
}

TEST_P(AudioChannelTest, AMovedChannelKeepsItsStateAndSound) {
    AudioChannel original;
    original.SetClip(&music_);
    original.SetLoop(true);
    original.SetVolume(0.25f);
    original.Play();
    original.PlayOneShot(effect_, 0.5f);

    // From here only `moved` is used. It takes over the settings, the count and the sounds already
    // under way.
    AudioChannel moved(std::move(original));
    EXPECT_TRUE(moved.IsPlaying());
    EXPECT_EQ(moved.Clip(), &music_);
    EXPECT_FLOAT_EQ(moved.Volume(), 0.25f);
    EXPECT_EQ(moved.OneShotsStarted(), 1);

    // Both sounds were started by `original`; silencing them through `moved` shows that the link
    // to their mixer channels went along.
    moved.SetMute(true);
    if (WithDevice()) {
        EXPECT_EQ(Mix_Volume(MainMixerChannel(music_), -1), 0);
        EXPECT_EQ(OneShotVolumes(effect_), std::vector<int>{0});
    }
    moved.Pause();
    EXPECT_FALSE(moved.IsPlaying());
    EXPECT_TRUE(moved.IsPaused());
}

TEST_P(AudioChannelTest, ClosingTheDeviceKeepsTheGameStateGoing) {
    AudioChannel channel;
    channel.SetClip(&music_);
    channel.SetLoop(true);
    channel.Play();
    channel.PlayOneShot(effect_, 1.0f);
    // With the dummy device this cuts off the sounding clips; in the run without one it closes
    // what is already closed, which must do no harm.
    AudioSystem::Get().Close();
    EXPECT_FALSE(AudioSystem::Get().Available());
    // The mixer's copy of a clip goes with the device, while the channel keeps its own account of
    // what is playing.
    EXPECT_EQ(music_.DeviceChunk(), nullptr);
    EXPECT_TRUE(channel.IsPlaying());
    channel.Pause();
    EXPECT_TRUE(channel.IsPaused());
    channel.SetMute(true);
    channel.PlayOneShot(effect_, 1.0f);
    // The first was started with the device open and the second after closing; both count.
    EXPECT_EQ(channel.OneShotsStarted(), 2);

    // Opening again brings sound back on the next Play.
    OpenDummyDevice();
    channel.SetMute(false);
    // The channel was left paused, and Play starts the clip afresh on the new device. The device
    // is opened here in both variants, so the check of the mixer below needs no condition.
    channel.Play();
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_GE(MainMixerChannel(music_), 0);
}

TEST_P(AudioChannelTest, AClipMadeOnDemandIsMadeOnlyWhenItCanBeHeard) {
    int made = 0;
    // Returns a maker for a tone of the given pitch. `hz` is caught by value, as the parameter is
    // gone by the time the maker runs; `made` is shared by both makers.
    auto toneMaker = [&made](double hz) {
        return [&made, hz] {
            ++made;
            return synth::ToPcm16(Tone(hz, 1.0));
        };
    };
    // 44,100 samples are promised up front, one second of sound, so the channel can go by the
    // length without the clip being made.
    const AudioClip music("music", 44100, toneMaker(330.0));
    const AudioClip effect("effect", 44100, toneMaker(880.0));
    AudioChannel channel;
    channel.SetClip(&music);
    channel.SetLoop(true);
    channel.Play();
    channel.PlayOneShot(effect, 1.0f);

    // The game goes on the same either way...
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_EQ(channel.OneShotsStarted(), 1);
    // ...but only a device that can sound them gets them made.
    EXPECT_EQ(made, WithDevice() ? 2 : 0);
    EXPECT_EQ(music.Made(), WithDevice());
    EXPECT_EQ(effect.Made(), WithDevice());
    if (WithDevice()) {
        EXPECT_GE(MainMixerChannel(music), 0);
        EXPECT_EQ(OneShotVolumes(effect).size(), 1u);
    }
}

// Runs every TEST_P above twice, once for each state of the device.
INSTANTIATE_TEST_SUITE_P(Devices, AudioChannelTest, ::testing::Values(Device::None, Device::Dummy), DeviceName);

// ---------------------------------------------------------------- mixer channel bookkeeping

class AudioMixerTest : public ::testing::Test {
protected:
    // These tests look at the mixer itself, so they need a device.
    void SetUp() override { OpenDummyDevice(); }
    void TearDown() override { AudioSystem::Get().Close(); }
};

TEST_F(AudioMixerTest, MutingOneChannelLeavesTheOthersOneShotsAlone) {
    const AudioClip coin = ToneClip("coin", 990.0, 3.0);
    const AudioClip click = ToneClip("click", 1400.0, 3.0);
    // Two channels whose one-shots share the same range of mixer channels; each must remember
    // which ones it started, or muting one would silence the other.
    AudioChannel effects;
    AudioChannel interface;
    effects.PlayOneShot(coin, 1.0f);
    interface.PlayOneShot(click, 1.0f);
    effects.SetMute(true);
    EXPECT_EQ(OneShotVolumes(coin), std::vector<int>{0});
    EXPECT_EQ(OneShotVolumes(click), std::vector<int>{128});
}

TEST_F(AudioMixerTest, MusicKeepsItsChannelThroughABurstOfEffects) {
    const AudioClip music = ToneClip("music", 220.0, 3.0);
    const AudioClip burst = ToneClip("burst", 1200.0, 3.0);
    AudioChannel speaker;
    speaker.SetClip(&music);
    speaker.SetLoop(true);
    speaker.Play();
    const int musicChannel = MainMixerChannel(music);
    ASSERT_GE(musicChannel, 0);
    // Asks for eight more than the mixer has channels in all. The clip lasts three seconds, so
    // none is freed by ending during the loop.
    for (int i = 0; i < AudioSystem::kMixerChannels + 8; ++i) {
        speaker.PlayOneShot(burst, 1.0f);
    }
    EXPECT_EQ(speaker.OneShotsStarted(), AudioSystem::kMixerChannels + 8);
    // The burst fills every unreserved channel and no more. Had it been let into the reserved
    // range, it could have pushed out the music, which must still be where it was.
    EXPECT_EQ(OneShotVolumes(burst).size(),
              static_cast<size_t>(AudioSystem::kMixerChannels - AudioSystem::kMainChannels));
    EXPECT_EQ(MainMixerChannel(music), musicChannel);
    EXPECT_TRUE(speaker.IsPlaying());
}

TEST_F(AudioMixerTest, MoreSpeakersThanReservedChannelsAllPlay) {
    // All clips are built before any speaker takes a pointer to one, because a growing vector
    // moves its elements.
    std::vector<AudioClip> clips;
    for (int i = 0; i < AudioSystem::kMainChannels + 3; ++i) {
        clips.push_back(ToneClip("speaker" + std::to_string(i), 200.0 + 50.0 * i, 2.0));
    }
    // Held by pointer so that one speaker can be destroyed while the others play on. Declared
    // after the clips, so the speakers go first when the test ends.
    std::vector<std::unique_ptr<AudioChannel>> speakers;
    for (const AudioClip& clip : clips) {
        speakers.push_back(std::make_unique<AudioChannel>());
        speakers.back()->SetClip(&clip);
        speakers.back()->SetLoop(true);
        speakers.back()->Play();
    }
    for (size_t i = 0; i < clips.size(); ++i) {
        EXPECT_TRUE(speakers[i]->IsPlaying()) << clips[i].name;
        // Three more speakers than reserved channels: the extra ones must find a channel outside
        // the reserved range.
        EXPECT_GE(MainMixerChannel(clips[i]), 0) << clips[i].name;
    }
    // A speaker that goes away silences its music and frees its reserved channel for the next one.
    speakers.front().reset();
    EXPECT_EQ(MainMixerChannel(clips.front()), -1);
    AudioChannel newcomer;
    newcomer.SetClip(&clips.front());
    newcomer.Play();
    const int channel = MainMixerChannel(clips.front());
    EXPECT_GE(channel, 0);
    // The place the first speaker gave up is used again, not one among the one-shots.
    EXPECT_LT(channel, AudioSystem::kMainChannels);
}

TEST_F(AudioMixerTest, ClipsCopyTheSoundAndMakeTheirOwnMixerCopy) {
    const AudioClip original = ToneClip("original", 500.0, 0.1);
    ASSERT_NE(original.DeviceChunk(), nullptr);
    const AudioClip copy = original;
    EXPECT_EQ(copy.Samples(), original.Samples());
    EXPECT_NE(copy.DeviceChunk(), nullptr);
    // A copied clip has a chunk of its own, whereas the move below hands over the very same one.
    EXPECT_NE(copy.DeviceChunk(), original.DeviceChunk());

    AudioClip source = ToneClip("source", 600.0, 0.1);
    // Noted before the move, as `source` is not to be asked for it afterwards.
    Mix_Chunk* chunk = source.DeviceChunk();
    const AudioClip moved = std::move(source);
    EXPECT_EQ(moved.DeviceChunk(), chunk);
    EXPECT_EQ(AudioClip().DeviceChunk(), nullptr) << "an empty clip has nothing to give the mixer";
}

// ---------------------------------------------------------------- making clips ahead

// A clip whose making the test holds up until it lets go, to look at the moment it is under way.
struct HeldClip {
    // Atomic because the background thread and the test both use them. The maker holds the address
    // of this struct, so it must stay where it was built.
    std::atomic<bool> started{false};
    std::atomic<bool> letGo{false};
    std::atomic<int> calls{0};
    // Declared last, so it goes before the flags its maker reads.
    AudioClip clip{"held", 100, [this] {
        // Counted before `started` is set, so a test that has seen `started` also sees the call.
        ++calls;
        started = true;
        WaitFor([this] { return letGo.load(); });  // the deadline only guards against a wrong test
        return std::vector<int16_t>(100, 1);
    }};
};

// A clip that notes how often it is made and on which thread.
struct CountedClip {
    // The maker keeps the address of this struct, which is why a list of these holds them by
    // pointer.
    explicit CountedClip(int16_t sampleValue)
        : value(sampleValue), clip("counted", 100, [this] {
              ++calls;
              madeOn = std::this_thread::get_id();
              return std::vector<int16_t>(100, value);
          }) {}
    // The sample every making fills the clip with, so a test can tell from the sound which clip it
    // got.
    const int16_t value;
    std::atomic<int> calls{0};
    // Not atomic: to be read only once the clip is known to be made, when the maker no longer
    // writes it.
    std::thread::id madeOn;
    AudioClip clip;
};

TEST_F(AudioMixerTest, MakingAheadMakesEachClipOnceOnAnotherThread) {
    std::vector<std::unique_ptr<CountedClip>> clips;
    std::vector<const AudioClip*> order;
    for (int16_t i = 1; i <= 4; ++i) {
        clips.push_back(std::make_unique<CountedClip>(i));
        order.push_back(&clips.back()->clip);
    }
    AudioSystem::Get().MakeAhead(order);
    // Made() only looks and does not make anything, so the waiting itself cannot bring about what
    // it waits for.
    ASSERT_TRUE(WaitFor([&] { return std::all_of(order.begin(), order.end(), [](auto* c) { return c->Made(); }); }));
    // All of them are made by now, so this second request must find nothing to do.
    AudioSystem::Get().MakeAhead(order);
    for (const auto& counted : clips) {
        EXPECT_EQ(counted->clip.Samples(), std::vector<int16_t>(100, counted->value));
        EXPECT_EQ(counted->calls, 1) << "asking again, ahead or at once, makes nothing more";
        EXPECT_NE(counted->madeOn, std::this_thread::get_id());
    }
}

TEST_F(AudioMixerTest, AClipAskedForBeforeItsTurnIsMadeAtOnceAndOneUnderWayIsWaitedFor) {
    HeldClip first;
    CountedClip second(2);
    const AudioClip* order[] = {&first.clip, &second.clip};
    AudioSystem::Get().MakeAhead(order);
    // From here the background thread is surely inside the first maker and stays there until
    // `letGo` is set, so the second clip has not had its turn.
    ASSERT_TRUE(WaitFor([&] { return first.started.load(); }));

    // The background thread is held up by the first: the second is made here and now.
    EXPECT_EQ(second.clip.Samples(), std::vector<int16_t>(100, 2));
    EXPECT_EQ(second.madeOn, std::this_thread::get_id());
    EXPECT_FALSE(first.clip.Made());

    // The first is under way: asking for it waits for that making instead of starting another.
    std::thread letGo([&] {
        // Gives the call below time to be waiting already. If it comes later than this, it finds
        // the clip made or nearly so, and the checks hold all the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        first.letGo = true;
    });
    EXPECT_EQ(first.clip.Samples(), std::vector<int16_t>(100, 1));
    // Joined before `first` goes out of scope, as the thread writes to it.
    letGo.join();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
}

// A maker that never looks at the synthesiser's stop flag cannot be given up: it is finished.
TEST_F(AudioMixerTest, ClosingTheDeviceFinishesTheClipUnderWayAndMakesNothingTwice) {
    HeldClip first;
    CountedClip second(2);
    const AudioClip* order[] = {&first.clip, &second.clip};
    AudioSystem::Get().MakeAhead(order);
    ASSERT_TRUE(WaitFor([&] { return first.started.load(); }));
    // Let go once Close has most likely begun; either way Close may not return before the clip
    // under way is whole, and nothing is made twice.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first.letGo = true;
    });
    // Called while the first maker is held up; it can return only after the other thread has let
    // go.
    AudioSystem::Get().Close();
    letGo.join();
    EXPECT_TRUE(first.clip.Made()) << "Close returned with a clip still being made";
    // Closing may come before or after the second clip's turn. Samples() makes it if it is still
    // unmade, so there is one call in either case.
    EXPECT_EQ(second.clip.Samples(), std::vector<int16_t>(100, 2)) << "made, ahead or on first need";
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(first.calls, 1);
}

// Music long enough to be caught in the middle of its making: a loop of many notes, each one
// of its own, so each is rendered.
constexpr double kLongMusicTempo = 120.0;
// 64 beats at 120 a minute make a loop of 32 seconds.
constexpr int kLongMusicBeats = 64;
std::vector<int16_t> LongMusic() {
    synth::Sequencer music(kLongMusicTempo, kLongMusicBeats);
    synth::Voice voice;
    voice.wave = synth::Wave::Triangle;
    voice.detuneCents = 5.0f;
    // A note starts on each of the first 48 beats and is held for eight, every one a semitone
    // above the last. The final one is let go at beat 55, before the loop's end.
    for (int i = 0; i < 48; ++i) {
        music.Add(voice, i, 8.0, 40 + i, 0.02f);
    }
    synth::LowPassLoop(music.Mix(), 3000.0f, 2);
    synth::Normalise(music.Mix(), -3.0f);
    return synth::ToPcm16(music.Mix());
}

TEST_F(AudioMixerTest, ClosingGivesUpTheMusicUnderWayAndItIsMadeWholeWhenNeeded) {
    // Works out the length from tempo and beats alone, so the clips can promise it with nothing
    // rendered yet.
    const size_t count = synth::Sequencer::LoopSamples(kLongMusicTempo, kLongMusicBeats);
    // Made in one go, here: the sound to match, and the samples a whole making renders.
    const AudioClip whole("whole", count, LongMusic);
    // The counter only runs on, so what one making renders is the difference between two readings.
    const uint64_t renderedBefore = synth::SamplesRendered();
    const std::vector<int16_t> reference = whole.Samples();
    const uint64_t wholeMaking = synth::SamplesRendered() - renderedBefore;

    const AudioClip music("music", count, LongMusic);
    const AudioClip* order[] = {&music};
    // Read before the making is asked for; read later, it might already include part of it.
    const uint64_t renderedAhead = synth::SamplesRendered();
    AudioSystem::Get().MakeAhead(order);
    // A rising counter shows that the maker is at work, so Close below comes in the middle of it
    // and not before it.
    ASSERT_TRUE(WaitFor([&] { return synth::SamplesRendered() > renderedAhead; })) << "the making never began";
    AudioSystem::Get().Close();
    // Given up, not finished: what the clip maker rendered is short of a whole making. (How long
    // closing takes is the machine's business; the benchmarks' figures say it.)
    EXPECT_FALSE(music.Made()) << "Close waited for the whole clip";
    EXPECT_LT(synth::SamplesRendered() - renderedAhead, wholeMaking) << "the making went on to the end";

    // Asked for again: made whole, here, bit for bit the sound made in one go.
    EXPECT_EQ(music.Samples(), reference);
    EXPECT_TRUE(music.Made());
}

TEST_F(AudioMixerTest, AClipDestroyedBeforeItsTurnIsLeftOut) {
    // Holds the background thread at the first clip, so the second is still waiting for its turn
    // when it is destroyed.
    HeldClip first;
    // Declared outside the block, as it is read after the clip that would count in it is gone.
    std::atomic<int> doomedCalls{0};
    {
        // Goes at the end of this block while still in line. The background thread must drop it by
        // then, or it would later reach for a clip that no longer exists.
        const AudioClip doomed("doomed", 100, [&] {
            ++doomedCalls;
            return std::vector<int16_t>(100, 3);
        });
        const AudioClip* order[] = {&first.clip, &doomed};
        AudioSystem::Get().MakeAhead(order);
        ASSERT_TRUE(WaitFor([&] { return first.started.load(); }));
    }
    // Only now, with the second clip gone, may the thread move on to what would have been its
    // turn.
    first.letGo = true;
    AudioSystem::Get().Close();  // waits for the background thread to run out of clips
    EXPECT_TRUE(first.clip.Made());
    EXPECT_EQ(doomedCalls, 0);
}

TEST(AudioSystem, WithoutADeviceItSaysSoAtMostOnceAndStaysSilent) {
    // Open has to try the driver named below and not find a device left open by another test.
    AudioSystem::Get().Close();
    // ALSA with no sound card prints lines of its own; none of them may reach the player.
    setenv("SDL_AUDIODRIVER", "alsa,no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    const bool first = AudioSystem::Get().Open();
    // A second failed attempt within the same capture, so a message repeated on each try would
    // show up twice.
    const bool second = AudioSystem::Get().Open();
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Set back before anything can leave the test early, so that later tests do not inherit the
    // failing drivers.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Where a sound card answers, the case cannot be tried, so the device is closed again and the
    // test skipped.
    if (first) {
        AudioSystem::Get().Close();
        GTEST_SKIP() << "this machine has a sound card";
    }
    EXPECT_EQ(said.find("ALSA"), std::string::npos) << said;
    EXPECT_FALSE(second);
    EXPECT_FALSE(AudioSystem::Get().Available());
    // Once per run: if an earlier test in this process already met a missing device, it
    // has been said and must not be said again.
    const std::string message = "no sound device: playing silently";
    const size_t at = said.find(message);
    if (at != std::string::npos) {
        // The message may be absent or appear once; a second find, starting one character after
        // the first, must come up empty.
        EXPECT_EQ(said.find(message, at + 1), std::string::npos) << "said more than once";
    }

    AudioClip clip = ToneClip("silent", 440.0, 0.1);
    EXPECT_EQ(clip.DeviceChunk(), nullptr);
    AudioChannel channel;
    channel.SetClip(&clip);
    channel.SetLoop(true);
    channel.Play();
    // With no device at all the channel still reports the clip as playing, so game logic that asks
    // does not depend on sound.
    EXPECT_TRUE(channel.IsPlaying());
}

}  // namespace
