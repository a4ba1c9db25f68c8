#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

// Small opaque textures of a translucent colour fading out over an opaque one, one texel wide, in
// the target's pixel format and copied without blending: a band that fades from its top to its
// bottom over a known ground is then drawn as a plain texture copy, with no blend a pixel. The
// few in use are kept; a new one replaces the oldest.
class GradientCache {
public:
    // Rows of a strip: enough that neighbouring rows differ by less than one step of 255.
    static constexpr int kRows = 128;

    GradientCache() = default;
    ~GradientCache();
    GradientCache(const GradientCache&) = delete;
    GradientCache& operator=(const GradientCache&) = delete;

    // The strip of `over`, its alpha running out from the top row to the bottom one, blended over
    // the opaque `under` as SDL blends (see Blended): row r holds the colour at (r + 0.5) /
    // (kRows - 1) of the way down, the last row `under` itself. Null when no texture can be made.
    SDL_Texture* Get(SDL_Renderer* renderer, Uint32 format, SDL_Color over, SDL_Color under);
    // `over` at `alpha` blended over opaque `under` with the software renderer's arithmetic, each
    // step rounded down, so that the copy matches a blended drawing within a step.
    static SDL_Color Blended(SDL_Color over, int alpha, SDL_Color under);
    // Lets the textures go, for a renderer that goes away.
    void Release();

private:
    struct Entry {
        SDL_Color over, under;
        SDL_Texture* texture;
    };
    std::vector<Entry> entries_;
    SDL_Renderer* owner_ = nullptr;
    Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
};

}  // namespace engine
