/*
 * Shows caller-owned pixels through a streaming texture that is made and filled only when drawing.
 * SetPixels just records the pointer and marks it changed; Draw then uploads once per change and
 * reuses the texture afterwards. A new renderer, size or format makes Draw release the texture and
 * build another.
 */
#include "engine/ui/pixel_image.h"

#include <algorithm>

namespace engine::ui {

void PixelImage::SetPixels(const void* pixels, int width, int height, Format format) {
    // An empty size counts as no pixels, so Draw never divides by a zero width or height.
    pixels_ = width > 0 && height > 0 ? pixels : nullptr;
    width_ = width;
    height_ = height;
    format_ = format;
    // Set even for the same pointer, so a caller that refills one buffer must call SetPixels again
    // for each picture.
    changed_ = true;
}

void PixelImage::ReleaseTexture() {
    // A texture dies with its renderer: it is destroyed here only while that renderer is still
    // the one drawing, and otherwise only forgotten.
    if (texture_ && textureRenderer_ == RenderSystem::Current().Renderer()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureRenderer_ = nullptr;
}

void PixelImage::OnDestroy() { ReleaseTexture(); }

void PixelImage::Draw(DrawContext& ctx, const Placement& placement, const Paint& paint) {
    if (!pixels_ || !ctx.renderer) return;
    if (texture_ && (textureRenderer_ != ctx.renderer || textureWidth_ != width_ || textureHeight_ != height_ ||
                     textureFormat_ != format_))
        ReleaseTexture();
    if (!texture_) {
        Uint32 sdlFormat = format_ == Format::Rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB565;
        texture_ = SDL_CreateTexture(ctx.renderer, sdlFormat, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (!texture_) return;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        textureRenderer_ = ctx.renderer;
        textureWidth_ = width_;
        textureHeight_ = height_;
        textureFormat_ = format_;
        // A fresh texture holds no picture yet, so it needs an upload even when the pixels are
        // unchanged.
        changed_ = true;
    }
    if (changed_) {
        // Rows must be tightly packed: 100 pixels take 400 bytes as Rgba and 200 as Rgb565.
        int pitch = width_ * (format_ == Format::Rgba ? 4 : 2);
        // On failure `changed_` stays set, so the next draw tries again.
        if (SDL_UpdateTexture(texture_, nullptr, pixels_, pitch) != 0) return;
        changed_ = false;
        ++uploads_;
    }
    // As large as fits in the rectangle, the picture's shape kept.
    const Rect& r = placement.rect;
    // A 200 by 100 picture in a 300 by 300 rectangle gets min(1.5, 3) = 1.5, so it is drawn 300 by
    // 150 with 75 left free above and below.
    float scale = std::min(r.w / static_cast<float>(width_), r.h / static_cast<float>(height_));
    float w = width_ * scale, h = height_ * scale;
    float left = r.x + (r.w - w) * 0.5f, bottom = r.y + (r.h - h) * 0.5f;
    SDL_Color c = paint.Apply(color);
    SDL_Vertex v[4] = {
        {placement.ToPixel({left, bottom + h}), c, {0, 0}},
        {placement.ToPixel({left + w, bottom + h}), c, {1, 0}},
        {placement.ToPixel({left, bottom}), c, {0, 1}},
        {placement.ToPixel({left + w, bottom}), c, {1, 1}},
    };
    static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
    ctx.Flush();  // shapes queued so far go below the picture
    SDL_RenderGeometry(ctx.renderer, texture_, v, 4, kQuad, 6);
}

}  // namespace engine::ui
