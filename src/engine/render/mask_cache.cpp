/*
 * Renders a shape once into a texture and hands the same texture out for its key from then on. Get
 * does the drawing in the middle of a frame, so it saves the current target, viewport and clip and
 * restores them before returning; Draw then supplies position and colour. The cache owns the
 * textures, and a change of renderer drops them all.
 */
#include "engine/render/mask_cache.h"

namespace engine {

MaskCache::~MaskCache() { Release(); }

void MaskCache::Release() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    owner_ = nullptr;
}

SDL_Texture* MaskCache::Get(SDL_Renderer* renderer, uint64_t key, int width, int height,
                            const std::vector<SDL_Vertex>& vertices) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    if (renderer != owner_) {
        Release();
        owner_ = renderer;
    }
    // The key alone decides a hit: size and vertices are ignored then, so whatever changes the
    // shape or its size must change the key.
    for (const Entry& e : entries_)
        if (e.key == key) return e.texture;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    // Drawing into the mask resets the target's viewport and clipping: they are put back after.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetClipRect(renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (SDL_SetRenderTarget(renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // Clear pixels are white too, so only alpha tells the shape from its surroundings.
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 0);
    SDL_RenderClear(renderer);
    std::vector<SDL_Vertex> white = vertices;
    for (SDL_Vertex& v : white) v.color = {255, 255, 255, 255};
    SDL_RenderGeometry(renderer, nullptr, white.data(), static_cast<int>(white.size()), nullptr, 0);
    // The target goes back first, because viewport and clip are set on whichever target is
    // current.
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetViewport(renderer, &viewport);
    if (clipped) SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entries_.push_back({key, texture});
    return texture;
}

void MaskCache::Draw(SDL_Renderer* renderer, SDL_Texture* mask, int x, int y, int width, int height, SDL_Color color) {
    // The tint stays on the shared texture, so both mods are set before each copy. White makes it
    // exact: 255 * 40 / 255 = 40.
    SDL_SetTextureColorMod(mask, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(mask, color.a);
    const SDL_Rect to{x, y, width, height};
    SDL_RenderCopy(renderer, mask, nullptr, &to);
}

}  // namespace engine
