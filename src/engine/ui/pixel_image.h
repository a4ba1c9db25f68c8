#pragma once
#include <SDL.h>

#include "engine/ui/graphic.h"

namespace engine::ui {

// Pixels that game code hands in, drawn over the widget's rectangle with their shape kept
// (centred, as large as fits): a captured picture, or the frames of a clip one after the other.
class PixelImage : public Graphic {
public:
    enum class Format { Rgba, Rgb565 };  // RGBA bytes in memory order; packed 16-bit 5-6-5

    // Shows these pixels from the next draw on; they are copied into the widget's texture then,
    // so they must stay until that draw. A null pointer shows nothing.
    void SetPixels(const void* pixels, int width, int height, Format format);
    void Clear() { SetPixels(nullptr, 0, 0, Format::Rgba); }
    bool HasPixels() const { return pixels_ != nullptr; }
    int UploadCount() const { return uploads_; }

    void Draw(DrawContext& ctx, const Placement& placement, const Paint& paint) override;

protected:
    void OnDestroy() override;

private:
    void ReleaseTexture();

    const void* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
    Format format_ = Format::Rgba;
    bool changed_ = false;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* textureRenderer_ = nullptr;  // the renderer the texture belongs to
    int textureWidth_ = 0, textureHeight_ = 0;
    Format textureFormat_ = Format::Rgba;
    int uploads_ = 0;
};

}  // namespace engine::ui
