/*
 * Carries the window's size, position and fullscreen flag between the preference store and an SDL
 * window. Load and Save share the same keys and the same minimum size, so a smaller one is neither
 * written nor taken back. ApplyTo shrinks only local copies of the size, leaving the struct
 * unchanged.
 */
#include "engine/platform/window_memory.h"

#include <algorithm>

#include "engine/store/preferences.h"

namespace engine {
namespace {

constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kXKey = "WindowX";
constexpr const char* kYKey = "WindowY";
constexpr const char* kFullscreenKey = "WindowFullscreen";
constexpr int kSmallest = 120;  // no window is remembered smaller than this on a side

bool OnSomeScreen(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            // A window at x = -30 still passes on a screen starting at 0, since the tested point
            // is x = 10; at x = -50 it fails.
            SDL_Point corner{x + 40, y + 20};  // enough of the title bar to grab
            if (SDL_PointInRect(&corner, &bounds)) return true;
        }
    }
    return false;
}

}  // namespace

WindowMemory WindowMemory::Load(const PreferenceStore& store) {
    WindowMemory m;
    const int w = store.GetInt(kWidthKey, 0), h = store.GetInt(kHeightKey, 0);
    if (w >= kSmallest && h >= kSmallest) m.windowed = {0, 0, w, h};
    // A position counts only with a valid size and both coordinates stored; 0 is a real
    // coordinate, hence HasKey.
    if (m.windowed.w > 0 && store.HasKey(kXKey) && store.HasKey(kYKey)) {
        m.windowed.x = store.GetInt(kXKey, 0);
        m.windowed.y = store.GetInt(kYKey, 0);
        m.positioned = true;
    }
    m.fullscreen = store.GetInt(kFullscreenKey, 0) == 1;
    return m;
}

void WindowMemory::Save(PreferenceStore& store) const {
    // Skipping a too small size leaves the stored keys untouched.
    if (windowed.w >= kSmallest && windowed.h >= kSmallest) {
        store.SetInt(kWidthKey, windowed.w);
        store.SetInt(kHeightKey, windowed.h);
        if (positioned) {
            store.SetInt(kXKey, windowed.x);
            store.SetInt(kYKey, windowed.y);
        }
    }
    store.SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

void WindowMemory::ApplyTo(SDL_Window* window) const {
    if (windowed.w > 0) {
        int w = windowed.w, h = windowed.h;
        SDL_Rect usable;
        // SDL returns a negative index on failure; the first display then stands in.
        const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
        if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            w = std::min(w, usable.w);
            h = std::min(h, usable.h);
        }
        // The size is set before the position so that centring works from the final size.
        SDL_SetWindowSize(window, w, h);
        if (positioned && OnSomeScreen(windowed.x, windowed.y)) SDL_SetWindowPosition(window, windowed.x, windowed.y);
        else SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace engine
