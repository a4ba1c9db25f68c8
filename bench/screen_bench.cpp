// The cost of the in-game screen: one frame of the real Main scene drawn on the software
// renderer at 540x960, with the screens' widgets and texts and without them, and the heap
// allocations of a steady frame (texts that have not changed are not laid out again).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "engine/system/engine.h"
#include "engine/text/font_library.h"
#include "engine/math/random.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
#include "game/game_manager.h"
#include "scenes/main_scene.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The Main scene playing, drawn into an offscreen surface as the headless game draws.
struct DrawnScene {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::Engine> engine;

    DrawnScene() {
        SDL_Init(SDL_INIT_EVENTS);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        engine::Random::Seed(1);
        engine = std::make_unique<engine::Engine>(engine::Engine::Options{});
        engine->Render().SetRenderer(renderer);
        scenes::RegisterScenes();
        engine->LoadScene("Main");
        engine->RunFrames(1);
        engine->FindObjectOfType<ui::UIManager>()->StartGame();  // the play button
        for (int i = 0; i < 60; ++i) Frame();  // the ball settles on its tee
    }
    ~DrawnScene() {
        engine.reset();
        engine::FontLibrary::ReleaseTextures();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Frame() {
        engine->RunFrames(1);
        engine->Render().RenderFrame(kWidth, kHeight);
    }
    void ShowScreens(bool shown) {
        std::vector<engine::ui::Canvas*> canvases = engine::ui::Canvas::InDrawOrder();  // a copy: hiding edits it
        for (engine::ui::Canvas* c : canvases) c->gameObject()->SetActive(shown);
    }
};

void Measure(benchmark::State& state, bool withScreens) {
    DrawnScene scene;
    if (!withScreens) scene.ShowScreens(false);
    for (int i = 0; i < 5; ++i) scene.Frame();  // fonts baked, texts laid out
    uint64_t frames = 0, allocs = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocations.load();
        scene.Frame();
        allocs += bench::allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

void BM_InGameFrameWithoutScreens(benchmark::State& state) { Measure(state, false); }
void BM_InGameFrameWithScreens(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_InGameFrameWithoutScreens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InGameFrameWithScreens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
