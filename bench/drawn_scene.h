#pragma once
// An engine that draws into an offscreen 540x960 surface with SDL's software renderer, as the
// headless game draws: the drawn-frame benchmarks build their scenes on it.
#include <SDL.h>

#include <memory>

#include "engine/math/random.h"
#include "engine/render/render.h"
#include "engine/system/engine.h"
#include "engine/text/font_library.h"
#include "scenes/main_scene.h"
#include "ui/ui_manager.h"

namespace bench {

struct OffscreenEngine {
    static constexpr int kWidth = 540, kHeight = 960;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::Engine> engine;

    // `tellFormat`: the renderer is told the surface's pixel format, so textures made for it match.
    explicit OffscreenEngine(SDL_Surface* target, bool tellFormat = false) : surface(target) {
        SDL_Init(SDL_INIT_EVENTS);
        renderer = SDL_CreateSoftwareRenderer(surface);
        engine::Random::Seed(1);
        engine = std::make_unique<engine::Engine>(engine::Engine::Options{});
        if (tellFormat)
            engine->Render().SetRenderer(renderer, surface->format->format);
        else
            engine->Render().SetRenderer(renderer);
        scenes::RegisterScenes();
    }
    explicit OffscreenEngine(Uint32 format = SDL_PIXELFORMAT_ABGR8888)
        : OffscreenEngine(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format)) {}
    ~OffscreenEngine() {
        engine.reset();
        engine::FontLibrary::ReleaseTextures();  // they belong to this renderer
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    OffscreenEngine(const OffscreenEngine&) = delete;
    OffscreenEngine& operator=(const OffscreenEngine&) = delete;

    void Frame() {
        engine->RunFrames(1);
        engine->Render().RenderFrame(kWidth, kHeight);
    }
    // Loads the Main scene, presses PLAY when asked, and lets the ball settle on its tee and
    // the screens fade for `settle` drawn frames.
    void StartMain(bool playing, int settle = 60) {
        engine->LoadScene("Main");
        engine->RunFrames(1);
        if (playing) engine->FindObjectOfType<ui::UIManager>()->StartGame();  // the play button
        for (int i = 0; i < settle; ++i) Frame();
    }
};

}  // namespace bench
