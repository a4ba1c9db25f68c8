#include "engine/render/frame_readback.h"

namespace engine {

bool FrameReadback::Read(const DrawContext& ctx) {
    if (!ctx.renderer || ctx.width <= 0 || ctx.height <= 0) return false;
    const size_t size = static_cast<size_t>(ctx.width) * static_cast<size_t>(ctx.height);
    if (pixels_.size() != size) pixels_.assign(size, 0);  // only when the view changes size
    // A null rectangle reads the current viewport: the game's view inside a letterboxed window.
    if (SDL_RenderReadPixels(ctx.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), ctx.width * 4) != 0) {
        width_ = height_ = 0;
        return false;
    }
    width_ = ctx.width;
    height_ = ctx.height;
    return true;
}

}  // namespace engine
