// The character carousel's frame: the "Characters" scene drawn on the software renderer at
// 540x960 once it is loaded, standing (the middle character spinning) and while a finger swipes
// to and fro, with the heap allocations of each frame; an empty scene drawn the same way is the
// reference. Frames that start a timed sequence (a snap, a turn back) are counted apart.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "alloc_counter.h"
#include "drawn_scene.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/system/engine.h"
#include "engine/text/font_library.h"
#include "scenes/main_scene.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

struct DrawnCarousel : bench::OffscreenEngine {
    explicit DrawnCarousel(bool carousel) {
        engine->RegisterScene("Empty", [] {
            engine::GameObject* cam = engine::Engine::Get().CreateObject("camera");
            cam->tag = "MainCamera";
            cam->AddComponent<engine::Camera>();
        });
        engine->LoadScene(carousel ? "Characters" : "Empty");
        for (int i = 0; i < 30; ++i) Frame();  // loaded: fonts baked, texts laid out
    }
};

enum class Finger { None, Swiping };

void Measure(benchmark::State& state, bool carousel, Finger finger) {
    DrawnCarousel scene(carousel);
    engine::Input& input = scene.engine->GetInput();
    if (finger == Finger::Swiping) input.PointerDown({270, 480});
    uint64_t frames = 0, allocs = 0, sequenceFrames = 0, sequenceAllocs = 0;
    for (auto _ : state) {
        // To and fro across the middle, 8 pixels a frame: every frame is a swipe step.
        if (finger == Finger::Swiping)
            input.PointerMove({270 + 120 * std::sin(static_cast<float>(frames) * 0.07f), 480});
        const uint64_t started = scene.engine->CoroutinesStarted();
        const uint64_t before = bench::allocations.load();
        scene.Frame();
        const uint64_t made = bench::allocations.load() - before;
        if (scene.engine->CoroutinesStarted() != started) {
            ++sequenceFrames;
            sequenceAllocs += made;
        } else {
            allocs += made;
        }
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames - sequenceFrames);
    state.counters["sequence_frames"] = static_cast<double>(sequenceFrames);
    state.counters["allocs_in_sequence_frames"] = static_cast<double>(sequenceAllocs);
}

void BM_EmptySceneFrame(benchmark::State& state) { Measure(state, false, Finger::None); }
void BM_CarouselStandingFrame(benchmark::State& state) { Measure(state, true, Finger::None); }
void BM_CarouselSwipingFrame(benchmark::State& state) { Measure(state, true, Finger::Swiping); }
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarouselStandingFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarouselSwipingFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
