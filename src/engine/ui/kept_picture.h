#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/core/object.h"
#include "engine/render/backdrop_layer.h"

namespace engine::ui {

// Marks a widget whose picture is kept: it and everything under it are drawn once into its
// canvas's layer (KeptLayer) and copied from there on every later frame, until something it
// shows changes (a text, a colour, where a widget lies, a widget shown or hidden, the view's
// size). For widgets drawn over the moving course on every frame that rarely change, like the
// pills of the heads-up display.
//
// The widget's own graphic must be opaque and cover everything drawn under it: what lies over
// it is blended onto it once, and the copy then only has opaque and clear pixels. A branch under
// it whose animation runs (the wind's pulsing arrow) is left out of the picture and drawn as
// usual over the copy. While the widget itself animates or fades, it is drawn as usual.
class KeptPicture : public Component {
public:
    // How many times its picture was drawn into the layer.
    uint64_t Makes() const { return makes_; }

private:
    friend class Canvas;
    LookKey key_, next_;
    SDL_Rect area_{0, 0, 0, 0};  // where it lies in the view and in the layer, in pixels
    uint64_t layerMade_ = 0;     // the layer's texture it was drawn into
    uint64_t drawnAt_ = 0;       // the canvas's drawing it was last copied in
    uint64_t makes_ = 0;
};

// The texture a canvas keeps its widgets' pictures in: from the view's top-left corner to the
// far corner of the lowest, right-most kept widget, each widget at its own place in the view,
// so that its picture is drawn with the view's own coordinates.
class KeptLayer {
public:
    KeptLayer() = default;
    ~KeptLayer() { Release(); }
    KeptLayer(const KeptLayer&) = delete;
    KeptLayer& operator=(const KeptLayer&) = delete;

    // Makes the texture hold at least `area` (a new, larger texture when it does not); false
    // when it cannot be made.
    bool Reach(SDL_Renderer* renderer, const SDL_Rect& area, Uint32 targetFormat);
    // Changes each time a new texture is made: what was drawn into the old one is gone.
    uint64_t Made() const { return made_; }
    // Draws into the layer from here to End, `area` cleared first. False when it cannot.
    bool Begin(const SDL_Rect& area);
    void End();
    // Copies `area` of the layer over the same pixels of the frame, blended.
    void CopyOut(const SDL_Rect& area) const;
    // Lets the texture go (while its renderer still draws; otherwise it is only forgotten).
    void Release();

private:
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    uint64_t made_ = 0;
    // Where the frame was being drawn before Begin, put back by End.
    SDL_Texture* previousTarget_ = nullptr;
    SDL_Rect viewport_{}, clip_{};
    bool clipped_ = false;
};

}  // namespace engine::ui
