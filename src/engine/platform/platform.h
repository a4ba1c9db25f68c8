#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/platform/keys_and_pads.h"
#include "engine/platform/window_memory.h"
#include "engine/render/letterbox.h"
#include "engine/system/engine.h"
#include "engine/time/steady_pacer.h"

namespace engine {

// The desktop and browser side of the game: the window or the offscreen surface, the
// event pump, the clock and the frame pacing. The platform calls RunFrame once per frame.
class Platform {
public:
    struct Config {
        bool headless = false;
        bool renderHeadless = true;  // headless frames are drawn (for screenshots) unless false
        int viewWidth = 540, viewHeight = 960;  // the game's own 9:16 view
        std::string dataDir;
        std::string title = "Endless Fairway";
        std::optional<bool> fullscreen;  // chosen at start; unset: as the game was left
        std::vector<std::uint8_t> icon;  // the window's icon: RGBA, iconSize pixels square
        int iconSize = 0;
        // In a window too, every frame moves the game on by one frame interval, as headless:
        // a game recorded or played back there runs as it would headless.
        bool steadyClock = false;
    };

    // F12 in a window: raised after the picture was written (true, with its path) or could not be
    // (false, with the reason), so the screens can say where it went.
    static inline Event<bool, const std::string&> ScreenshotTaken;

    Platform() = default;
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // false with a one-line reason when the window or renderer cannot be made.
    bool Init(const Config& config, std::string& error);
    // One frame: events, game logic, drawing, pacing. false once the game should close.
    bool RunFrame();
    // Calls frame (which calls RunFrame) once per frame until it returns false. On the desktop a
    // loop; in a browser the page's animation frames drive it, and it does not return: when the
    // game closes there, the platform closes too and the page is told.
    void Run(std::function<bool()> frame);
#ifdef __EMSCRIPTEN__
    void RunBrowserFrame();  // what the browser's main loop calls
#endif
    bool SaveScreenshot(const std::string& path, std::string& error);
    // The stop signal (SIGTERM, SIGINT) that ended the run, or 0.
    int StopSignal() const;
    Engine& GetEngine() { return *engine_; }
    uint64_t FramesRun() const { return frames_; }
    // F11 and Alt+Enter switch it; the choice is kept in the save file with the window's place.
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const;
    SDL_Window* Window() const { return window_; }
    // Config::steadyClock decided once the save is open (a run that records for the leaderboard).
    void UseSteadyClock() { config_.steadyClock = true; }

private:
    void Close();
    void PumpEvents();
    void UpdateViewport();
    Vec2 ToViewPixels(int windowX, int windowY) const;
    Vec2 FingerToViewPixels(float x, float y) const;  // SDL gives finger positions from 0 to 1
    static bool FromTouch(Uint32 mouseId);             // a mouse event SDL made of a finger
    void SaveNumberedScreenshot();
    void RestoreWindow();
    void NoteWindowPlace();  // the windowed size and position, while not fullscreen
    void DrawFocusRing();

    Config config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Rect viewport_{0, 0, 540, 960};
    float windowToPixels_ = 1;
    std::unique_ptr<Engine> engine_;
    Letterbox letterbox_;  // the bars of a window of another shape
    uint64_t lastTicks_ = 0;
    // A steady clock in a window runs the game's frames at the game's own rate on any screen.
    bool SteadyFrameDue();
    SteadyPacer steadyPacer_;
    uint64_t lastPaceCount_ = 0;
    uint64_t frames_ = 0;
    bool quit_ = false;
    bool screenshotRequested_ = false;
    bool typing_ = false;  // the system's keyboard is taking text for a field
    SDL_FingerID pointerFinger_ = 0;  // the finger that drives the pointer, while one is down
    bool fingerDown_ = false;
    std::function<bool()> frame_;      // what Run calls, kept for the browser's main loop
    WindowMemory windowMemory_;
    KeysAndPads keysAndPads_;
};

}  // namespace engine
