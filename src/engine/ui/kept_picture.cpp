#include "engine/ui/kept_picture.h"

#include <algorithm>

#include "engine/render/render.h"

namespace engine::ui {

void KeptLayer::Release() {
    // A texture dies with its renderer: destroyed here only while that renderer still draws.
    if (texture_ && owner_ == RenderSystem::Current().Renderer()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
    width_ = height_ = 0;
}

bool KeptLayer::Reach(SDL_Renderer* renderer, const SDL_Rect& area, Uint32 targetFormat) {
    const int right = area.x + area.w, bottom = area.y + area.h;
    if (texture_ && renderer == owner_ && right <= width_ && bottom <= height_) return true;
    if (renderer != owner_) {
        Release();
    } else if (texture_) {  // grown to hold the new widget and all the old ones
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!renderer || !SDL_RenderTargetSupported(renderer)) return false;
    // The frame's own format where it has alpha: its copies then go the blitter's fastest way.
    const Uint32 format = SDL_ISPIXELFORMAT_ALPHA(targetFormat) ? targetFormat : Uint32{SDL_PIXELFORMAT_ARGB8888};
    const int width = std::max(width_, right), height = std::max(height_, bottom);
    texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    owner_ = renderer;
    width_ = width;
    height_ = height;
    ++made_;
    return true;
}

bool KeptLayer::Begin(const SDL_Rect& area) {
    if (!texture_) return false;
    previousTarget_ = SDL_GetRenderTarget(owner_);
    SDL_RenderGetViewport(owner_, &viewport_);
    SDL_RenderGetClipRect(owner_, &clip_);
    clipped_ = SDL_RenderIsClipEnabled(owner_);
    if (SDL_SetRenderTarget(owner_, texture_) != 0) return false;
    SDL_SetRenderDrawBlendMode(owner_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(owner_, 0, 0, 0, 0);
    SDL_RenderFillRect(owner_, &area);
    return true;
}

void KeptLayer::End() {
    // Back where the frame is drawn, with its viewport and clipping.
    SDL_SetRenderTarget(owner_, previousTarget_);
    SDL_RenderSetViewport(owner_, &viewport_);
    if (clipped_) SDL_RenderSetClipRect(owner_, &clip_);
}

void KeptLayer::CopyOut(const SDL_Rect& area) const {
    if (texture_) SDL_RenderCopy(owner_, texture_, &area, &area);
}

}  // namespace engine::ui
