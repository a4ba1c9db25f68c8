// Start-up to the first frame, headless, the way `fairway --headless --frames 1` goes: the
// platform with its offscreen renderer, a scene loaded, its first frame run and drawn, and all of
// it closed again. The Main scene runs beside an empty scene, the floor any scene stands on.
//
// Then the sounds, which a headless start-up no longer makes: what making all nine would add,
// and what the first play of each clip costs on an audio device when it has not been made yet
// (made on the spot) and when it has been made ahead (only the mixer's copy is made).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/math/random.h"
#include "engine/platform/platform.h"
#include "scenes/main_scene.h"
#include "scenes/sounds.h"

namespace {

// One data directory for every start-up, as a player's is.
const std::string& DataDir() {
    static const std::string dir = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "fairway-startup-bench";
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return dir;
}

void StartToFirstFrame(benchmark::State& state, bool mainScene) {
    const uint64_t renderedBefore = engine::synth::SamplesRendered();
    for (auto _ : state) {
        engine::Random::Seed(1);
        engine::Platform platform;
        engine::Platform::Config config;
        config.headless = true;
        config.dataDir = DataDir();
        std::string error;
        if (!platform.Init(config, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (mainScene) {
            scenes::RegisterScenes();
            platform.GetEngine().LoadScene("Main");
        } else {
            platform.GetEngine().RegisterScene("Empty", [] {});
            platform.GetEngine().LoadScene("Empty");
        }
        platform.RunFrame();
    }
    state.counters["samples_synthesised"] =
        static_cast<double>(engine::synth::SamplesRendered() - renderedBefore) / static_cast<double>(state.iterations());
    int made = 0;
    for (const engine::AudioClip* clip : scenes::GetGameSounds().InMakingOrder()) made += clip->Made() ? 1 : 0;
    state.counters["game_clips_made"] = made;
}

void BM_FirstFrameMainScene(benchmark::State& state) { StartToFirstFrame(state, true); }
void BM_FirstFrameEmptyScene(benchmark::State& state) { StartToFirstFrame(state, false); }

// What start-up cost when it synthesised every sound.
void BM_MakingEveryGameSound(benchmark::State& state) {
    for (auto _ : state) {
        const scenes::GameSounds sounds;
        for (const engine::AudioClip* clip : sounds.InMakingOrder()) benchmark::DoNotOptimize(clip->Samples().data());
    }
}

// The first play of one of the game's clips on a (dummy) audio device, as the sound manager
// starts it: the music on its channel, an effect as a one-shot. Each round has a fresh set of
// clips, so each play is a first one.
void FirstPlay(benchmark::State& state, size_t index, bool madeAhead) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!engine::AudioSystem::Get().Open()) {
        state.SkipWithError("no audio device");
        return;
    }
    {
        engine::AudioChannel channel;
        for (auto _ : state) {
            state.PauseTiming();
            auto sounds = std::make_unique<scenes::GameSounds>();
            const engine::AudioClip& clip = *sounds->InMakingOrder()[index];
            if (madeAhead) clip.Samples();
            state.ResumeTiming();
            if (&clip == &sounds->background) {
                channel.SetClip(&clip);
                channel.Play();
            } else {
                channel.PlayOneShot(clip, 1.0f);
            }
            state.PauseTiming();
            channel.SetClip(nullptr);
            sounds.reset();
            state.ResumeTiming();
        }
    }
    engine::AudioSystem::Get().Close();
}

}  // namespace

BENCHMARK(BM_FirstFrameMainScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameEmptyScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakingEveryGameSound)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const scenes::GameSounds names;
    const auto clips = names.InMakingOrder();
    for (bool madeAhead : {false, true}) {
        for (size_t i = 0; i < clips.size(); ++i) {
            const std::string name = std::string(madeAhead ? "BM_FirstPlayMadeAhead/" : "BM_FirstPlayNotMadeYet/") +
                                     clips[i]->name;
            benchmark::RegisterBenchmark(name.c_str(), FirstPlay, i, madeAhead)->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
