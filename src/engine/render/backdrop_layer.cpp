/*
 * Paints the backdrop renderers into a view-sized texture and repaints it only when something they
 * depend on has changed. Each Draw writes those values into next_ and compares them with key_, the
 * values the texture was painted from; on a match it goes straight to the copy. The caller uses
 * the returned count to know how many leading renderers are already on screen.
 */
#include "engine/render/backdrop_layer.h"

#include <bit>
#include <cstring>

#include "engine/render/render.h"

namespace engine {

// Bits are stored rather than floats, so a NaN matches itself and does not force a repaint each
// frame, while 0.0 and -0.0 count as different.
void LookKey::Add(float v) { values_.push_back(std::bit_cast<uint32_t>(v)); }
void LookKey::Add(int v) { values_.push_back(static_cast<uint32_t>(v)); }
void LookKey::Add(Color c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
}
void LookKey::Add(Vec3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}
void LookKey::Add(const void* p) {
    auto bits = reinterpret_cast<uintptr_t>(p);
    values_.push_back(static_cast<uint32_t>(bits));
    // Widened to 64 bits first, because shifting a 32-bit uintptr_t by 32 would be undefined.
    values_.push_back(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
}

BackdropLayer::~BackdropLayer() { Release(); }

void BackdropLayer::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
    valid_ = false;
}

bool BackdropLayer::EnsureTexture(SDL_Renderer* renderer, int width, int height, Uint32 format) {
    if (texture_ && owner_ == renderer && width_ == width && height_ == height) return true;
    // Also clears valid_, so a new texture is painted before it is ever copied.
    Release();
    texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    owner_ = renderer;
    width_ = width;
    height_ = height;
    return true;
}

size_t BackdropLayer::Draw(DrawContext& ctx, const std::vector<Renderer2D*>& sorted, Color background, Uint32 format) {
    // Counting stops at the first renderer outside the backdrop: flags true, true, false, true
    // give 2.
    size_t members = 0;
    while (members < sorted.size() && sorted[members]->inBackdrop) ++members;
    if (members == 0 || !ctx.renderer || ctx.width <= 0 || ctx.height <= 0) return 0;
    if (!EnsureTexture(ctx.renderer, ctx.width, ctx.height, format)) return 0;

    next_.Clear();
    next_.Add(ctx.width);
    next_.Add(ctx.height);
    next_.Add(ctx.cameraPosition);
    next_.Add(ctx.pixelsPerUnit);
    next_.Add(ctx.Tint());
    next_.Add(background);
    for (size_t i = 0; i < members; ++i) {
        const Renderer2D* r = sorted[i];
        next_.Add(static_cast<const void*>(r));
        next_.Add(r->sortingOrder);
        next_.Add(r->transform().Position());
        next_.Add(r->transform().Rotation());
        r->AddLook(next_);
    }

    if (!valid_ || !(next_ == key_)) {
        // The frame may itself be going to a texture (the blurred world): come back to it.
        SDL_Texture* previousTarget = SDL_GetRenderTarget(ctx.renderer);
        // Leaving here keeps key_ as it was, so a changed look is tried again next frame.
        if (SDL_SetRenderTarget(ctx.renderer, texture_) != 0) return 0;
        SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_NONE);
        SDL_Color c = ToSdl(background);
        SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(ctx.renderer);
        for (size_t i = 0; i < members; ++i) {
            sorted[i]->Draw(ctx);
            ctx.Flush();
        }
        SDL_SetRenderTarget(ctx.renderer, previousTarget);
        // next_ gets the old key's storage, which the next Draw clears and refills.
        key_.Swap(next_);
        valid_ = true;
        ++redraws_;
    }
    SDL_RenderCopy(ctx.renderer, texture_, nullptr, nullptr);
    return members;
}

}  // namespace engine
