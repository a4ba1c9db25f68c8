// The cost of the course's look: one in-game frame of the real Main scene on the software
// renderer at 540x960, with the backdrop tiles, the themed sky and a coin in view, the theme
// applied every frame as the level choice asks for it, the blur off,
// against the same scene drawn the way it was before (the sky's own parallax hills, kept here
// as the reference, and no tiles or coins); and the frame with the pause menu over the blurred
// course, the blur made anew every frame as it was before the picture under a panel was kept
// (`screen_bench` measures the kept one). They run side by side in one process, each in frames
// of the same game.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "alloc_counter.h"
#include "drawn_scene.h"
#include "camera/camera_controller.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/world_blur.h"
#include "engine/system/engine.h"
#include "engine/text/font_library.h"
#include "environment/background_generator.h"
#include "environment/background_scroller_controller.h"
#include "environment/course_coins.h"
#include "environment/course_pictures.h"
#include "environment/sky_backdrop.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "scenes/main_scene.h"
#include "ui/coin_counter.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The sky as it was drawn before the themes and the tiles: a fixed gradient, clouds and two rows
// of parallax hills over the whole width of the view.
class ReferenceSky : public engine::Renderer2D {
public:
    engine::Color skyTop = engine::Color::Rgb(94, 170, 226);
    engine::Color skyBottom = engine::Color::Rgb(198, 232, 244);
    engine::Color farHills = engine::Color::Rgb(150, 204, 170);
    engine::Color nearHills = engine::Color::Rgb(118, 186, 132);
    engine::Color cloud = engine::Color::Rgb(255, 255, 255, 220);

    void Draw(engine::DrawContext& ctx) override {
        float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
        SDL_Color top = engine::ToSdl(skyTop), bottom = engine::ToSdl(skyBottom);
        SDL_Vertex a{{0, 0}, top, {0, 0}}, b{{w, 0}, top, {0, 0}}, c{{w, h}, bottom, {0, 0}}, d{{0, h}, bottom, {0, 0}};
        ctx.AddTriangle(a, b, c);
        ctx.AddTriangle(a, c, d);
        environment::DrawClouds(ctx, ctx.cameraPosition.x * ctx.pixelsPerUnit * 0.08f, cloud);
        DrawHills(ctx, 0.15f, h * 0.58f, h * 0.06f, w * 1.3f, farHills, 1.3f);
        DrawHills(ctx, 0.3f, h * 0.68f, h * 0.05f, w * 0.9f, nearHills, 4.1f);
    }

private:
    void DrawHills(engine::DrawContext& ctx, float parallax, float baseY, float amplitude, float wavelength,
                   engine::Color color, float seed) {
        float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
        float offset = ctx.cameraPosition.x * ctx.pixelsPerUnit * parallax;
        SDL_Color col = engine::ToSdl(color);
        constexpr int kSteps = 48;
        float step = w / kSteps;
        for (int i = 0; i < kSteps; ++i) {
            float x0 = i * step, x1 = (i + 1) * step;
            float y0 = baseY - amplitude * environment::Ridge(x0 + offset, wavelength, seed);
            float y1 = baseY - amplitude * environment::Ridge(x1 + offset, wavelength, seed);
            SDL_Vertex a{{x0, y0}, col, {0, 0}}, b{{x1, y1}, col, {0, 0}}, c{{x1, h}, col, {0, 0}}, d{{x0, h}, col, {0, 0}};
            ctx.AddTriangle(a, b, c);
            ctx.AddTriangle(a, c, d);
        }
    }
};

enum class Look { Before, Now, Blurred };

// The Main scene playing, drawn into an offscreen surface as the headless game draws.
struct DrawnScene : bench::OffscreenEngine {
    Look look_;
    uint64_t frames_ = 0;

    explicit DrawnScene(Look look) : look_(look) {
        StartMain(/*playing=*/true);  // the ball settles on its tee
        engine::GameObject* cam = engine::Camera::Main()->gameObject();
        if (look == Look::Before) {
            // No tiles, no coins, no coin counter; the old sky in place of the themed one.
            engine->FindObjectOfType<environment::CameraHeightFollower>()->gameObject()->SetActive(false);
            engine->FindObjectOfType<environment::CourseCoins>()->gameObject()->SetActive(false);
            engine->FindObjectOfType<ui::CoinCounter>()->gameObject()->SetActive(false);
            cam->GetComponent<environment::SkyBackdrop>()->SetEnabled(false);
            cam->AddComponent<ReferenceSky>()->sortingOrder = -100;
        } else {
            // A coin in view, beside the ball.
            auto* coins = engine->FindObjectOfType<environment::CourseCoins>();
            engine::Vec3 ball = game::GameManager::Instance()->playerController->transform().Position();
            coins->PlaceCoin()->transform.SetPosition(ball + engine::Vec3{4, 3, 0});
            if (look == Look::Blurred) {
                // The pause menu keeps the blur on (the blur behind panels switches it off when no
                // panel is shown); the blurred picture is made anew every frame.
                ui::UIManager::Instance()->TogglePause();
                cam->GetComponent<engine::BlurEffect>()->holdsStill = false;
            }
        }
        for (int i = 0; i < 5; ++i) Frame();  // fonts baked, texts laid out, the coin started
    }
    void Frame() {
        // As the level choice does, the theme asked for every frame (it alternates here, so
        // that every write is a real change).
        if (look_ != Look::Before)
            if (auto* theme = engine->FindObjectOfType<environment::BackgroundGenerator>())
                (frames_++ % 2) ? theme->WearDesert() : theme->WearSnow();
        OffscreenEngine::Frame();
    }
};

void Measure(benchmark::State& state, Look look) {
    DrawnScene scene(look);
    uint64_t frames = 0, allocs = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocations.load();
        scene.Frame();
        allocs += bench::allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    const auto* blur = engine::Camera::Main()->gameObject()->GetComponent<engine::BlurEffect>();
    state.counters["blurred"] = blur && blur->Enabled() ? 1 : 0;  // still on at the end
}

void BM_FrameBefore(benchmark::State& state) { Measure(state, Look::Before); }
void BM_FrameWithTilesAndCoin(benchmark::State& state) { Measure(state, Look::Now); }
void BM_FrameBlurred(benchmark::State& state) { Measure(state, Look::Blurred); }
BENCHMARK(BM_FrameBefore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithTilesAndCoin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBefore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithTilesAndCoin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBlurred)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
