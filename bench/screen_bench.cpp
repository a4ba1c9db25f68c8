// The cost of a drawn frame of the real Main scene on the software renderer at 540x960, side by
// side with a minimal frame of the same kind: one ball on a terrain chain in Box2D, stepped
// once, and a software frame of a sky gradient, the terrain and the ball drawn with SDL the
// plain way. The two run interleaved, frame for frame, so that both see the same machine.
//
// Reported: the game's frame and the reference frame in milliseconds, their ratio, and the heap
// allocations of a game frame as the C library sees them (SDL's own included), and how often the
// backdrop was drawn anew. The in-game frame is measured with and without the screens' widgets
// and texts, the title screen, and the in-game frame with the view moving on every frame as in
// the glide between holes, which moves the kept backdrop each time; and the in-game frame with the pause menu open over the
// blurred course, whose picture under the menu is made once and kept. The in-game frame is also
// measured with the heads-up display's pills drawn every frame, as before their pictures were
// kept.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "drawn_scene.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/system/engine.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "game/game_manager.h"
#include "scenes/main_scene.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

SDL_Surface* NewTarget() { return SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888); }

// The minimal program: what any game of this kind does in a frame, and nothing else.
struct ReferenceFrame {
    SDL_Surface* surface = NewTarget();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    b2World world{b2Vec2(0, -9.8f)};
    b2Body* ball = nullptr;
    std::vector<b2Vec2> ground;
    std::vector<SDL_Vertex> sky, terrain, disc;
    std::vector<int> skyIndices, terrainIndices, discIndices;

    ReferenceFrame() {
        // A rolling terrain across the view, as a chain, and a ball rolling on it.
        for (int i = 0; i <= 24; ++i) {
            float x = -15 + 30.0f * static_cast<float>(i) / 24;
            ground.emplace_back(x, -12 + 3 * std::sin(x * 0.4f));
        }
        b2BodyDef groundDef;
        b2Body* body = world.CreateBody(&groundDef);
        b2ChainShape chain;
        // Box2D's chains collide on one side only, the right of the way they run: laid right to
        // left, the terrain is solid from above.
        std::vector<b2Vec2> solidFromAbove(ground.rbegin(), ground.rend());
        chain.CreateChain(solidFromAbove.data(), static_cast<int>(solidFromAbove.size()), solidFromAbove.front(),
                          solidFromAbove.back());
        body->CreateFixture(&chain, 0);
        b2BodyDef ballDef;
        ballDef.type = b2_dynamicBody;
        ballDef.position.Set(0, 0);
        ball = world.CreateBody(&ballDef);
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        ball->CreateFixture(&circle, 1);

        const SDL_Color top{94, 170, 226, 255}, bottom{198, 232, 244, 255};
        sky = {{{0, 0}, top, {}}, {{kWidth, 0}, top, {}}, {{kWidth, kHeight}, bottom, {}}, {{0, kHeight}, bottom, {}}};
        skyIndices = {0, 1, 2, 0, 2, 3};
        for (size_t i = 0; i < ground.size(); ++i) {
            terrain.push_back({ToPixel(ground[i]), {92, 168, 74, 255}, {}});
            terrain.push_back({{ToPixel(ground[i]).x, kHeight}, {92, 168, 74, 255}, {}});
            if (i == 0) continue;
            int a = static_cast<int>(2 * i - 2);
            terrainIndices.insert(terrainIndices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
        discIndices.reserve(3 * 24);
        for (int i = 0; i < 24; ++i) discIndices.insert(discIndices.end(), {0, 1 + i, 1 + (i + 1) % 24});
        disc.resize(25);
    }
    ~ReferenceFrame() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    static SDL_FPoint ToPixel(b2Vec2 p) { return {kWidth * 0.5f + p.x * 19.2f, kHeight * 0.5f - p.y * 19.2f}; }

    void Frame() {
        world.Step(1.0f / 60, 8, 3);
        if (ball->GetPosition().y < -30) ball->SetTransform(b2Vec2(0, 0), 0);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, nullptr, sky.data(), 4, skyIndices.data(), 6);
        SDL_RenderGeometry(renderer, nullptr, terrain.data(), static_cast<int>(terrain.size()), terrainIndices.data(),
                           static_cast<int>(terrainIndices.size()));
        SDL_FPoint c = ToPixel(ball->GetPosition());
        disc[0] = {c, {255, 255, 255, 255}, {}};
        for (int i = 0; i < 24; ++i) {
            float a = 6.2831853f * static_cast<float>(i) / 24;
            disc[1 + i] = {{c.x + 7.7f * std::cos(a), c.y + 7.7f * std::sin(a)}, {214, 222, 230, 255}, {}};
        }
        SDL_RenderGeometry(renderer, nullptr, disc.data(), 25, discIndices.data(), static_cast<int>(discIndices.size()));
    }
};

// The Main scene, drawn into an offscreen surface as the headless game draws.
struct DrawnScene : bench::OffscreenEngine {
    explicit DrawnScene(bool playing) : OffscreenEngine(NewTarget(), /*tellFormat=*/true) { StartMain(playing); }
    void ShowScreens(bool shown) {
        std::vector<engine::ui::Canvas*> canvases = engine::ui::Canvas::InDrawOrder();  // a copy: hiding edits it
        for (engine::ui::Canvas* c : canvases) c->gameObject()->SetActive(shown);
    }
    // The widgets whose pictures are kept drawn every frame instead, as before they were kept.
    void DrawKeptWidgetsEveryFrame() {
        for (engine::ui::Canvas* c : engine::ui::Canvas::InDrawOrder()) StopKeeping(c->transform());
    }
    static void StopKeeping(engine::Transform& t) {
        if (auto* kept = t.gameObject()->GetComponent<engine::ui::KeptPicture>()) kept->SetEnabled(false);
        for (engine::Transform* child : t.Children()) StopKeeping(*child);
    }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

enum class Screen { InGameBare, InGame, InGameUnkept, Title, Panning, Paused };

void Measure(benchmark::State& state, Screen screen) {
    DrawnScene scene(screen != Screen::Title);
    if (screen == Screen::InGameBare) scene.ShowScreens(false);
    if (screen == Screen::InGameUnkept) scene.DrawKeptWidgetsEveryFrame();
    if (screen == Screen::Paused) ui::UIManager::Instance()->TogglePause();
    ReferenceFrame reference;
    for (int i = 0; i < 5; ++i) {  // fonts baked, texts laid out, caches filled
        scene.Frame();
        reference.Frame();
    }
    uint64_t frames = 0, allocs = 0;
    const uint64_t redrawsBefore = scene.engine->Render().BackdropRedraws();
    const uint64_t movesBefore = scene.engine->Render().BackdropMoves();
    const uint64_t stillMadeBefore = scene.engine->Render().StillPictureMakes();
    double gameSeconds = 0, referenceSeconds = 0;
    using Clock = std::chrono::steady_clock;
    engine::Transform* camera = engine::Camera::Main() ? &engine::Camera::Main()->transform() : nullptr;
    const float glideStep = engine::Camera::Main() ? engine::Camera::Main()->ViewWidth() / 120 : 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        reference.Frame();
        const Clock::time_point t1 = Clock::now();
        // The view moving as in a glide from hole to hole, a view's width in the glide's two
        // seconds; to and fro, a second each way, so that the ball stays in view and the game
        // plays on as before.
        if (screen == Screen::Panning && camera)
            camera->SetPosition(camera->Position() + engine::Vec3{(frames / 60) % 2 == 0 ? glideStep : -glideStep, 0, 0});
        const uint64_t before = bench::allocations.load();
        scene.Frame();
        allocs += bench::allocations.load() - before;
        const Clock::time_point t2 = Clock::now();
        referenceSeconds += Seconds(t1 - t0);
        gameSeconds += Seconds(t2 - t1);
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["game_ms"] = gameSeconds / n * 1e3;
    state.counters["reference_ms"] = referenceSeconds / n * 1e3;
    state.counters["ratio"] = gameSeconds / referenceSeconds;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["backdrop_redraws_per_frame"] =
        static_cast<double>(scene.engine->Render().BackdropRedraws() - redrawsBefore) / n;
    state.counters["backdrop_moves_per_frame"] = static_cast<double>(scene.engine->Render().BackdropMoves() - movesBefore) / n;
    state.counters["still_makes"] = static_cast<double>(scene.engine->Render().StillPictureMakes() - stillMadeBefore);
}

void BM_InGameFrameWithoutScreens(benchmark::State& state) { Measure(state, Screen::InGameBare); }
void BM_InGameFrame(benchmark::State& state) { Measure(state, Screen::InGame); }
void BM_InGameFrameHudDrawnEveryFrame(benchmark::State& state) { Measure(state, Screen::InGameUnkept); }
void BM_TitleScreen(benchmark::State& state) { Measure(state, Screen::Title); }
void BM_InGameFramePanning(benchmark::State& state) { Measure(state, Screen::Panning); }
BENCHMARK(BM_InGameFrameWithoutScreens)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InGameFrame)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InGameFrameHudDrawnEveryFrame)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMillisecond)->MinTime(2);
void BM_PausedFrame(benchmark::State& state) { Measure(state, Screen::Paused); }
BENCHMARK(BM_InGameFramePanning)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PausedFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
