#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/render/backdrop_layer.h"

namespace engine {

// The picture under a panel that stops play, kept in a texture the size of the view: the world
// as its effect drew it (blurred), the screens under the panel and the panel's dimming sheet.
// Behind such a panel nothing moves, so the picture is made once and copied every frame until
// its key changes (the panel is shown anew, the sheet fades, the view changes size).
class StillPicture {
public:
    StillPicture() = default;
    ~StillPicture();
    StillPicture(const StillPicture&) = delete;
    StillPicture& operator=(const StillPicture&) = delete;

    // What this frame's picture depends on, written down before asking Holds.
    LookKey next;
    // True when the texture holds the picture of `next`.
    bool Holds() const { return valid_ && next == key_; }
    // Starts drawing the picture of `next` into the texture; false (drawing stays where it was)
    // when no texture can be made. Finish with End.
    bool Begin(SDL_Renderer* renderer, int width, int height, Uint32 format);
    void End();
    // Copies the kept picture over the view.
    void Draw(SDL_Renderer* renderer) const;
    void Release();
    uint64_t Makes() const { return makes_; }

private:
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* previousTarget_ = nullptr;
    int width_ = 0, height_ = 0;
    Uint32 format_ = 0;
    bool valid_ = false;
    LookKey key_;
    uint64_t makes_ = 0;
};

}  // namespace engine
