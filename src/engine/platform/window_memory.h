#pragma once
#include <SDL.h>

namespace engine {

class PreferenceStore;

// The window's place on the desktop as the save file keeps it: the windowed size and position
// (kept while fullscreen, so leaving fullscreen goes back to them) and whether it was fullscreen.
struct WindowMemory {
    SDL_Rect windowed{0, 0, 0, 0};  // w == 0: nothing remembered, the game picks a size
    bool positioned = false;        // windowed.x and .y were saved
    bool fullscreen = false;

    static WindowMemory Load(const PreferenceStore& store);
    void Save(PreferenceStore& store) const;
    // Puts the remembered size and position on the window, fitted to the screens there are now:
    // a size larger than its screen shrinks to it, and a place on no screen is given up for the
    // middle of the first one.
    void ApplyTo(SDL_Window* window) const;
};

}  // namespace engine
