#include "engine/platform/platform.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <csignal>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/audio/audio.h"
#include "engine/platform/browser_keyboard.h"
#include "engine/core/quiet_stderr.h"
#include "engine/store/commit_watch.h"
#include "engine/store/preferences.h"
#include "engine/text/font_library.h"
#include "engine/render/frame_grab.h"
#include "engine/render/render.h"
#include "engine/ui/keyboard_focus.h"

namespace engine {

namespace {

// Set by SIGTERM or SIGINT; the next frame sees it and the game closes the usual way, so the
// save is closed cleanly. (SDL turns these signals into a quit event, but only for a game that
// pumps events, which a headless one does not.)
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

#ifdef __EMSCRIPTEN__
// The page has WebGL: the accelerated renderer draws at the screen's own pixels. Without it
// SDL's software renderer fills the canvas at one pixel per CSS pixel (asked for more, it
// draws only part of the canvas).
bool BrowserHasWebGL() {
    return EM_ASM_INT({
        try {
            var canvas = document.createElement('canvas');
            return (canvas.getContext('webgl') || canvas.getContext('experimental-webgl')) ? 1 : 0;
        } catch (e) {
            return 0;
        }
    }) != 0;
}
#endif

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int Platform::StopSignal() const { return stopSignal; }

Platform::~Platform() { Close(); }

void Platform::Close() {
#ifndef __EMSCRIPTEN__
    if (window_ && engine_) {
        // A stop signal ends the run before the frame reads its events: SDL learns of the
        // window's last resize or move only when they are read.
        SDL_PumpEvents();
        NoteWindowPlace();
        windowMemory_.Save(engine_->Preferences());
    }
#endif
    engine_.reset();
    FontLibrary::ReleaseTextures();
    AudioSystem::Get().Close();
    letterbox_.Release();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

bool Platform::Init(const Config& config, std::string& error) {
    config_ = config;
    // Caught from the very start: setting up the window, renderer and audio takes a while, and a
    // signal then must end the game as one does later. SDL leaves handlers set before it alone.
    CatchStopSignals();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (config.headless) {
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start SDL: ") + SDL_GetError();
            return false;
        }
        if (config.renderHeadless) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.viewWidth, config.viewHeight, 32, SDL_PIXELFORMAT_ABGR8888);
            renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
            if (!renderer_) {
                error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
                return false;
            }
        }
        viewport_ = {0, 0, config.viewWidth, config.viewHeight};
        SDL_Log("audio: headless, running silently");
    } else {
        const char* noDisplayHint = "To play without a window, run: fairway --headless --frames 300 --screenshot shot.png";
        {
            QuietStderr quiet;  // Wayland's word on a missing runtime folder is not the player's
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
                error = std::string("no display found (") + SDL_GetError() + "). " + noDisplayHint;
                return false;
            }
        }
#ifndef __EMSCRIPTEN__
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // without it the game plays on without pads
#endif
        SDL_StopTextInput();  // typing starts when a field asks for it (PumpEvents)
        // With no display SDL falls back to drivers that show nothing; a window nobody can see
        // is no game, unless someone asked for such a driver on purpose.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (invisible && !(asked && *asked)) {
            error = std::string("no display found. ") + noDisplayHint;
            return false;
        }
        // A window that fits a desktop screen while keeping the phone's upright shape.
        SDL_DisplayMode mode;
        int h = 800;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) h = std::min(h, mode.h * 85 / 100);
        int w = h * config.viewWidth / config.viewHeight;
        // Hidden until the remembered size and place are on it.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
#ifdef __EMSCRIPTEN__
        if (!BrowserHasWebGL()) flags &= ~SDL_WINDOW_ALLOW_HIGHDPI;
#endif
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window_) {
            error = std::string("cannot open a window (") + SDL_GetError() + "); try --headless";
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        AudioSystem::Get().Open();
    }
    Engine::Options options;
    options.dataDir = config.dataDir;
    options.screenWidth = viewport_.w;
    options.screenHeight = viewport_.h;
    engine_ = std::make_unique<Engine>(options);
    engine_->Render().SetRenderer(renderer_, surface_ ? surface_->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN));
    if (window_) RestoreWindow();
    UpdateViewport();
    lastTicks_ = SDL_GetTicks64();
    lastPaceCount_ = SDL_GetPerformanceCounter();
    return true;
}

bool Platform::SteadyFrameDue() {
    if (config_.headless || !config_.steadyClock || !window_) return true;
    const uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastPaceCount_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastPaceCount_ = now;
    return steadyPacer_.FrameDue(elapsed, Time::FrameInterval());
}

void Platform::RestoreWindow() {
    if (config_.iconSize > 0 && config_.icon.size() == static_cast<size_t>(config_.iconSize) * config_.iconSize * 4) {
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(config_.icon.data(), config_.iconSize, config_.iconSize, 32,
                                                               config_.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
#ifndef __EMSCRIPTEN__
    windowMemory_ = WindowMemory::Load(engine_->Preferences());
    if (config_.fullscreen) windowMemory_.fullscreen = *config_.fullscreen;
    windowMemory_.ApplyTo(window_);
#endif
    SDL_ShowWindow(window_);
}

void Platform::NoteWindowPlace() {
    if (!window_ || Fullscreen()) return;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowSize(window_, &windowMemory_.windowed.w, &windowMemory_.windowed.h);
    SDL_GetWindowPosition(window_, &windowMemory_.windowed.x, &windowMemory_.windowed.y);
    windowMemory_.positioned = true;
}

bool Platform::Fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Platform::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == Fullscreen()) return;
    NoteWindowPlace();  // the place to go back to
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    windowMemory_.fullscreen = fullscreen;
#ifndef __EMSCRIPTEN__
    windowMemory_.Save(engine_->Preferences());
#endif
    UpdateViewport();
}

void Platform::DrawFocusRing() {
    std::optional<ui::Rect> ring = ui::KeyboardFocus::RingBounds();
    if (!ring) return;
    // A bright band just outside the button, in renderer pixels (y down) of the view.
    const float unit = static_cast<float>(viewport_.h) / static_cast<float>(config_.viewHeight);
    const int thickness = std::max(3, static_cast<int>(std::lround(6 * unit)));
    const int dark = std::max(1, thickness / 3);  // an outer line that shows on light buttons and sky
    SDL_Rect r{static_cast<int>(ring->x) - thickness, static_cast<int>(static_cast<float>(viewport_.h) - ring->Top()) - thickness,
               static_cast<int>(ring->w) + 2 * thickness, static_cast<int>(ring->h) + 2 * thickness};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (int i = 0; i < thickness; ++i) {
        if (i < dark) SDL_SetRenderDrawColor(renderer_, 24, 32, 40, 255);
        else SDL_SetRenderDrawColor(renderer_, 255, 214, 64, 255);
        SDL_Rect band{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
        SDL_RenderDrawRect(renderer_, &band);
    }
}

void Platform::UpdateViewport() {
    if (!window_) return;
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    windowToPixels_ = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1;
    // Letterbox: the largest 9:16 rectangle that fits, centred.
    int w = outW, h = outW * config_.viewHeight / config_.viewWidth;
    if (h > outH) {
        h = outH;
        w = outH * config_.viewWidth / config_.viewHeight;
    }
    viewport_ = {(outW - w) / 2, (outH - h) / 2, std::max(w, 1), std::max(h, 1)};
    engine_->SetScreenSize(viewport_.w, viewport_.h);
}

Vec2 Platform::ToViewPixels(int windowX, int windowY) const {
    float px = static_cast<float>(windowX) * windowToPixels_ - static_cast<float>(viewport_.x);
    float py = static_cast<float>(windowY) * windowToPixels_ - static_cast<float>(viewport_.y);
    return {px, static_cast<float>(viewport_.h) - py};  // the game's screen origin is bottom-left
}

Vec2 Platform::FingerToViewPixels(float x, float y) const {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    return ToViewPixels(static_cast<int>(x * static_cast<float>(winW)), static_cast<int>(y * static_cast<float>(winH)));
}

bool Platform::FromTouch(Uint32 mouseId) {
#ifdef __EMSCRIPTEN__
    return mouseId == SDL_TOUCH_MOUSEID;  // the fingers are read as fingers
#else
    (void)mouseId;
    return false;
#endif
}

void Platform::PumpEvents() {
    Input& input = engine_->GetInput();
    // The system's keyboard (a phone's on the screen) is up only while a field takes typing.
    if (input.TextWanted() != typing_) {
        typing_ = input.TextWanted();
        if (typing_) SDL_StartTextInput();
        else SDL_StopTextInput();
        BrowserKeyboardWanted(typing_);
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_DROPFILE:
                if (ev.drop.file) {
                    input.FileDropped(ev.drop.file);
                    SDL_free(ev.drop.file);
                }
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_MOVED) NoteWindowPlace();
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.LoseFocus();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                input.LoseFocus();
                break;
#ifdef __EMSCRIPTEN__
            // On a phone the fingers drive the pointer: the first one down, until it lifts. SDL
            // also makes mouse events of them, which would count a tap twice.
            case SDL_FINGERDOWN:
                if (!fingerDown_) {
                    fingerDown_ = true;
                    pointerFinger_ = ev.tfinger.fingerId;
                    input.PointerDown(FingerToViewPixels(ev.tfinger.x, ev.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (fingerDown_ && ev.tfinger.fingerId == pointerFinger_)
                    input.PointerMove(FingerToViewPixels(ev.tfinger.x, ev.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (fingerDown_ && ev.tfinger.fingerId == pointerFinger_) {
                    fingerDown_ = false;
                    input.PointerUp(FingerToViewPixels(ev.tfinger.x, ev.tfinger.y));
                }
                break;
#endif
            case SDL_MOUSEBUTTONDOWN:
                if (FromTouch(ev.button.which)) break;
                if (ev.button.button == SDL_BUTTON_LEFT) input.PointerDown(ToViewPixels(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (FromTouch(ev.button.which)) break;
                if (ev.button.button == SDL_BUTTON_LEFT) input.PointerUp(ToViewPixels(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (FromTouch(ev.motion.which)) break;
                input.PointerMove(ToViewPixels(ev.motion.x, ev.motion.y));
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = ev.key.keysym.sym;
                const bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
                if (typing_ && key == SDLK_BACKSPACE) input.EraseKey();
                else if (typing_ && key == SDLK_SPACE) break;  // a space typed, not a button pressed
                else if (!ev.key.repeat && key == SDLK_F12) screenshotRequested_ = true;
                else if (!ev.key.repeat && (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))))
                    SetFullscreen(!Fullscreen());
                else keysAndPads_.Feed(ev, input);
                break;
            }
            case SDL_TEXTINPUT:
                if (typing_) input.TextTyped(ev.text.text);
                break;
            case SDL_KEYUP:
                // The phone's back key acts when it is let go.
                if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) input.BackKey();
                break;
            default:
                keysAndPads_.Feed(ev, input);
                break;
        }
    }
    keysAndPads_.FeedHeld(input);
}

bool Platform::RunFrame() {
    if (stopSignal) return false;
    if (window_) PumpEvents();
    float dt;
    if (config_.headless || config_.steadyClock) {
        dt = Time::FrameInterval();  // a manual clock: runs are repeatable for a seed
        lastTicks_ = SDL_GetTicks64();  // a window still paces its draws from here
    } else {
        uint64_t now = SDL_GetTicks64();
        dt = static_cast<float>(now - lastTicks_) / 1000.0f;
        lastTicks_ = now;
        dt = std::clamp(dt, 0.0f, 0.1f);  // a long stall must not launch the ball through the ground
    }
    for (int i = 0, n = std::max(1, engine_->framesPerDraw); i < n; ++i) {
        engine_->Frame(dt);
        ++frames_;
    }
    if (renderer_) {
        bool boxed = false;
        if (window_) {
            int outW = 0, outH = 0;
            SDL_GetRendererOutputSize(renderer_, &outW, &outH);
            // On a GPU always through the view's texture: the clip of play is shrunk from it there.
            boxed = letterbox_.Begin(renderer_, viewport_, outW, outH, RendererIsAccelerated(renderer_));
            if (!boxed) {
                SDL_RenderSetViewport(renderer_, nullptr);
                SDL_SetRenderDrawColor(renderer_, 18, 28, 34, 255);
                SDL_RenderClear(renderer_);
                SDL_RenderSetViewport(renderer_, &viewport_);
            }
        }
        RenderSystem& render = engine_->Render();
        if (boxed) render.SetBackdropDrawnHook([this] { letterbox_.CaptureBackdrop(); });
        if (engine_->Profiling()) {
            auto t0 = std::chrono::steady_clock::now();
            render.RenderFrame(viewport_.w, viewport_.h);
            engine_->AddToProfile(Runtime::FrameProfile::kRender,
                                  std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        } else {
            render.RenderFrame(viewport_.w, viewport_.h);
        }
        DrawFocusRing();
        if (boxed) {
            render.SetBackdropDrawnHook({});
            letterbox_.Present();
        }
        if (screenshotRequested_) SaveNumberedScreenshot();
        if (window_) {
            SDL_RenderPresent(renderer_);
            // Between frames the viewport is the whole window: SDL maps finger positions into
            // the viewport as they arrive, and FingerToViewPixels takes the letterbox off once.
            SDL_RenderSetViewport(renderer_, nullptr);
        }
    }
#ifdef __EMSCRIPTEN__
    // The save directory lives in memory; a frame that committed a write has it copied to the
    // browser's storage (the page also does so when it is hidden or left).
    if (TakeCommittedWrites()) EM_ASM({ if (Module.fairwaySync) Module.fairwaySync(); });
#else
    if (window_) {
        // Pace to the requested frame rate; vsync may already have waited.
        uint64_t frameMs = static_cast<uint64_t>(1000.0f * Time::FrameInterval());
        uint64_t spent = SDL_GetTicks64() - lastTicks_;
        if (spent < frameMs) SDL_Delay(static_cast<Uint32>(frameMs - spent));
    }
#endif
    return !quit_ && !engine_->QuitRequested() && !stopSignal;
}

#ifdef __EMSCRIPTEN__

namespace {

void BrowserFrame(void* platform) {
    auto* self = static_cast<Platform*>(platform);
    self->RunBrowserFrame();
}

}  // namespace

void Platform::RunBrowserFrame() {
    // Headless (a replay checked in the page), nothing is drawn: the browser's frame runs the
    // game's frames for a slice of its time instead of one, so a long game is checked in seconds.
    // The game's own clock is steady, so how many run in a slice changes nothing of the game.
    constexpr double kHeadlessSliceMs = 12.0;
    const double sliceEnd = emscripten_get_now() + kHeadlessSliceMs;
    // A steady clock on a screen faster than the game's rate: this draw runs no frame.
    if (!SteadyFrameDue()) return;
    bool running = frame_();
    while (running && config_.headless && emscripten_get_now() < sliceEnd) running = frame_();
    if (running) return;
    // The game closed: no more frames; the save is closed and copied out, and the page says so.
    emscripten_cancel_main_loop();
    Close();
    EM_ASM({
        if (Module.fairwaySync) Module.fairwaySync();
        if (Module.fairwayClosed) Module.fairwayClosed();
    });
}

void Platform::Run(std::function<bool()> frame) {
    frame_ = std::move(frame);
    EM_ASM({ Module.fairwayRunning = true; });  // the page tells a start from a run that ended at once
    // The browser paces the frames (no sleeping in a page); this call does not return.
    emscripten_set_main_loop_arg(BrowserFrame, this, 0, 1);
}

#else

void Platform::Run(std::function<bool()> frame) {
    for (;;) {
        if (!SteadyFrameDue()) {
            SDL_Delay(1);  // the game's next frame is not due yet
            continue;
        }
        if (!frame()) return;
    }
}

#endif

void Platform::SaveNumberedScreenshot() {
    // F12: the frame as a picture in the data directory, numbered so none is overwritten.
    screenshotRequested_ = false;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(config_.dataDir.empty() ? "." : config_.dataDir) / "screenshots";
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        engine_->LogWarning("screenshot not saved: cannot make " + dir.string() + ": " + ec.message());
        ScreenshotTaken.Raise(false, "cannot make " + dir.string());
        return;
    }
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path file = dir / ("screenshot-" + std::to_string(n) + ".png");
        if (std::filesystem::exists(file, ec)) continue;
        std::string error;
        if (SaveScreenshot(file.string(), error)) {
            engine_->Log("screenshot saved to " + file.string());
            ScreenshotTaken.Raise(true, file.string());
        } else {
            engine_->LogWarning("screenshot not saved: " + error);
            ScreenshotTaken.Raise(false, error);
        }
        return;
    }
}

bool Platform::SaveScreenshot(const std::string& path, std::string& error) {
    if (!renderer_) {
        error = "nothing was drawn";
        return false;
    }
    // Outside a frame the window's viewport is the whole window; the picture is the view.
    if (window_) SDL_RenderSetViewport(renderer_, &viewport_);
    const bool saved = engine_->Render().SaveScreenshot(path, viewport_.w, viewport_.h, error);
    if (window_) SDL_RenderSetViewport(renderer_, nullptr);
    return saved;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's back gesture arrives here, as the phone's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void fairway_back_key() {
    SDL_Event ev{};
    ev.type = SDL_KEYUP;
    ev.key.keysym.sym = SDLK_AC_BACK;
    ev.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&ev);
}

// A file the player picked on the page (written into the page's files first) arrives as a file
// dropped on the window does.
extern "C" EMSCRIPTEN_KEEPALIVE void fairway_open_file(const char* path) {
    SDL_Event ev{};
    ev.type = SDL_DROPFILE;
    ev.drop.file = SDL_strdup(path);
    if (ev.drop.file && SDL_PushEvent(&ev) != 1) SDL_free(ev.drop.file);
}
#endif
