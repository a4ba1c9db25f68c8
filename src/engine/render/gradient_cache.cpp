/*
 * Makes and keeps one-texel-wide fade strips. Get first drops the whole cache if the renderer or
 * pixel format has changed, then looks up the colour pair, and only on a miss computes the rows
 * through Blended and uploads them. The cache owns the textures, so a caller must not destroy one
 * or hold it past a later Get or Release.
 */
#include "engine/render/gradient_cache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr size_t kKept = 4;

bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

GradientCache::~GradientCache() { Release(); }

void GradientCache::Release() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    owner_ = nullptr;
}

SDL_Color GradientCache::Blended(SDL_Color over, int alpha, SDL_Color under) {
    // Each product is rounded down by itself: 200 at alpha 128 over 100 gives 100 + 49 = 149,
    // where the exact blend is about 150.2.
    auto mix = [alpha](int o, int u) { return static_cast<Uint8>(o * alpha / 255 + (255 - alpha) * u / 255); };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255};
}

SDL_Texture* GradientCache::Get(SDL_Renderer* renderer, Uint32 format, SDL_Color over, SDL_Color under) {
    if (!renderer) return nullptr;
    if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_ARGB8888;  // the rows are written 32 bits each
    if (renderer != owner_ || format != format_) {
        Release();
        owner_ = renderer;
        format_ = format;
    }
    for (const Entry& e : entries_)
        if (Same(e.over, over) && Same(e.under, under)) return e.texture;
    SDL_PixelFormat* pixelFormat = SDL_AllocFormat(format);
    if (!pixelFormat) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, 1, kRows);
    if (!texture) {
        SDL_FreeFormat(pixelFormat);
        return nullptr;
    }
    std::array<Uint32, kRows> rows{};
    for (int r = 0; r < kRows; ++r) {
        // The clamp acts on the last row alone, where 127.5 / 127 would pass 1 and turn alpha
        // negative. With over.a at 255, row 0 gets alpha 253, row 126 gets 1 and row 127 gets 0.
        const float t = std::min(1.0f, (static_cast<float>(r) + 0.5f) / static_cast<float>(kRows - 1));
        const int alpha = static_cast<int>(static_cast<float>(over.a) * (1 - t));
        const SDL_Color c = Blended(over, alpha, under);
        rows[r] = SDL_MapRGBA(pixelFormat, c.r, c.g, c.b, 255);
    }
    SDL_FreeFormat(pixelFormat);
    SDL_UpdateTexture(texture, nullptr, rows.data(), static_cast<int>(sizeof(Uint32)));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // A hit does not reorder entries_, so the front is the oldest made, even if it was used a
    // moment ago.
    if (entries_.size() >= kKept) {
        SDL_DestroyTexture(entries_.front().texture);
        entries_.erase(entries_.begin());
    }
    entries_.push_back({over, under, texture});
    return texture;
}

}  // namespace engine
