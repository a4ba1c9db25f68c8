#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/render.h"

namespace engine {

// The render-target side of the blur: the world is drawn into a texture of the view's size,
// shrunk into a small one, read back, blurred by box passes (three make it near Gaussian) and
// drawn back stretched over the view, with the screens' widgets still to come on top. The
// textures and the pixel buffer are made on first use and kept, so a blurred frame allocates
// nothing once the view keeps its size.
class WorldBlurTarget {
public:
    WorldBlurTarget() = default;
    ~WorldBlurTarget();
    WorldBlurTarget(const WorldBlurTarget&) = delete;
    WorldBlurTarget& operator=(const WorldBlurTarget&) = delete;

    int downsample = 4;  // the blurred picture is this many times smaller than the view
    int radius = 2;      // box radius of one pass, in pixels of the small picture
    int passes = 3;

    // Redirects drawing into the world texture, cleared with `clear`; false (and drawing stays
    // on the screen) when the renderer cannot draw into textures.
    bool Begin(SDL_Renderer* renderer, int width, int height, SDL_Color clear);
    // Blurs what was drawn since Begin and draws it over the view.
    void End();

    // One horizontal and one vertical box pass over RGBA pixels, in place; `scratch` holds a row.
    static void BoxBlur(Uint32* pixels, int width, int height, int radius, std::vector<Uint32>& scratch);

private:
    bool Prepare(SDL_Renderer* renderer, int width, int height);
    void Release();
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* world_ = nullptr;
    SDL_Texture* small_ = nullptr;
    SDL_Texture* blurred_ = nullptr;
    SDL_Texture* previousTarget_ = nullptr;
    int width_ = 0, height_ = 0, smallW_ = 0, smallH_ = 0;
    std::vector<Uint32> pixels_, scratch_;
};

// The camera's full-screen blur. While enabled the render system draws the world through it.
// It is on only behind panels that stop play, so the blurred picture is made once a showing
// (see WorldEffect::HoldsStill) unless `holdsStill` is cleared.
class BlurEffect : public Component, public WorldEffect {
public:
    WorldBlurTarget target;
    bool holdsStill = true;

    bool BeginWorld(SDL_Renderer* renderer, int width, int height, SDL_Color clear) override {
        return target.Begin(renderer, width, height, clear);
    }
    void EndWorld() override { target.End(); }
    bool HoldsStill() const override { return holdsStill; }
    uint64_t Showings() const override { return showings_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t showings_ = 0;
};

}  // namespace engine
