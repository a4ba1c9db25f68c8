/*
 * Manages one render-target texture that is redrawn between Begin and End and then copied by Draw.
 * Begin takes over the key in `next`, and only End marks the picture valid, so an unfinished one
 * never satisfies Holds.
 */
#include "engine/render/still_picture.h"

namespace engine {

StillPicture::~StillPicture() { Release(); }

void StillPicture::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
    width_ = height_ = 0;
    valid_ = false;
}

bool StillPicture::Begin(SDL_Renderer* renderer, int width, int height, Uint32 format) {
    if (!renderer || width <= 0 || height <= 0 || !SDL_RenderTargetSupported(renderer)) return false;
    if (renderer != owner_ || width != width_ || height != height_ || format != format_ || !texture_) {
        Release();
        texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        owner_ = renderer;
        width_ = width;
        height_ = height;
        format_ = format;
    }
    previousTarget_ = SDL_GetRenderTarget(renderer);
    // When the switch fails, valid_ and key_ stay as they were, since nothing has been drawn into
    // the texture.
    if (SDL_SetRenderTarget(renderer, texture_) != 0) return false;
    valid_ = false;
    // After the swap `next` no longer describes this picture, so it must be written again before
    // Holds is asked.
    key_.Swap(next);
    return true;
}

void StillPicture::End() {
    if (!owner_) return;
    // Back where the frame is drawn, with its viewport.
    SDL_SetRenderTarget(owner_, previousTarget_);
    valid_ = true;
    ++makes_;
}

void StillPicture::Draw(SDL_Renderer* renderer) const {
    if (!texture_ || renderer != owner_) return;
    SDL_RenderCopy(renderer, texture_, nullptr, nullptr);
}

}  // namespace engine
