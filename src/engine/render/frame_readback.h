#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/render.h"

namespace engine {

// Reads what has been drawn of the frame so far back from the renderer, into a buffer kept from
// call to call: once the view's size is known, a read allocates nothing. Pixels are RGBA in
// memory order (SDL_PIXELFORMAT_RGBA32), top row first.
class FrameReadback {
public:
    // The view of `ctx` as drawn up to now; false (keeping the previous pixels) without a
    // renderer or when SDL cannot read it.
    bool Read(const DrawContext& ctx);

    const std::uint32_t* Pixels() const { return pixels_.data(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

private:
    std::vector<std::uint32_t> pixels_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
