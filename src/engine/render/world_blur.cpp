/*
 * Blurs the world on the CPU between a Begin and End pair. Prepare reuses or rebuilds the
 * textures, Begin remembers the current target and redirects drawing, and End shrinks, reads back,
 * filters and uploads the pixels before drawing them over the restored target. BoxBlur needs no
 * renderer, just pixels and a scratch line. BlurEffect registers itself as the world effect while
 * enabled.
 */
#include "engine/render/world_blur.h"

#include <algorithm>

namespace engine {

WorldBlurTarget::~WorldBlurTarget() { Release(); }

void WorldBlurTarget::Release() {
    if (world_) SDL_DestroyTexture(world_);
    if (small_) SDL_DestroyTexture(small_);
    if (blurred_) SDL_DestroyTexture(blurred_);
    world_ = small_ = blurred_ = nullptr;
    width_ = height_ = 0;
}

bool WorldBlurTarget::Prepare(SDL_Renderer* renderer, int width, int height) {
    // Release leaves renderer_ set, so world_ is what tells kept textures from released ones. A
    // changed `downsample` takes effect only when the textures are rebuilt.
    if (renderer == renderer_ && width == width_ && height == height_ && world_) return true;
    Release();
    renderer_ = renderer;
    if (!SDL_RenderTargetSupported(renderer) || width <= 0 || height <= 0) return false;
    int step = std::max(1, downsample);
    // A 1280 by 720 view with a step of 4 gives 320 by 180; the lower bound of 1 keeps a tiny view
    // from asking for an empty texture.
    smallW_ = std::max(1, width / step);
    smallH_ = std::max(1, height / step);
    world_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    small_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, smallW_, smallH_);
    blurred_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, smallW_, smallH_);
    if (!world_ || !small_ || !blurred_) {
        Release();
        return false;
    }
    // Shrinking and stretching both filter, so the small picture's pixels blend into each other.
    SDL_SetTextureScaleMode(world_, SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(blurred_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(world_, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(blurred_, SDL_BLENDMODE_NONE);
    pixels_.assign(static_cast<size_t>(smallW_) * smallH_, 0);
    scratch_.assign(static_cast<size_t>(std::max(smallW_, smallH_)), 0);
    width_ = width;
    height_ = height;
    return true;
}

bool WorldBlurTarget::Begin(SDL_Renderer* renderer, int width, int height, SDL_Color clear) {
    if (!renderer || !Prepare(renderer, width, height)) return false;
    previousTarget_ = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, world_) != 0) return false;
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    return true;
}

void WorldBlurTarget::End() {
    SDL_Renderer* r = renderer_;
    if (!r) return;
    SDL_SetRenderTarget(r, small_);
    SDL_RenderCopy(r, world_, nullptr, nullptr);
    // Reading takes the current target's pixels, so it must come before the target is restored.
    bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels_.data(), smallW_ * 4) == 0;
    // Back on the screen, where the view's viewport is restored.
    SDL_SetRenderTarget(r, previousTarget_);
    if (!read) {
        SDL_RenderCopy(r, world_, nullptr, nullptr);  // at least the sharp world
        return;
    }
    for (int i = 0; i < passes; ++i) BoxBlur(pixels_.data(), smallW_, smallH_, radius, scratch_);
    SDL_UpdateTexture(blurred_, nullptr, pixels_.data(), smallW_ * 4);
    SDL_RenderCopy(r, blurred_, nullptr, nullptr);
}

namespace {

// A running-sum box filter along one line of `count` pixels `stride` apart, edges clamped.
void BlurLine(Uint32* line, int count, int stride, int radius, std::vector<Uint32>& copy) {
    // The filter writes over the line while later windows still need the old values, so it samples
    // from this copy.
    for (int i = 0; i < count; ++i) copy[static_cast<size_t>(i)] = line[static_cast<ptrdiff_t>(i) * stride];
    int window = 2 * radius + 1;
    Uint32 sum[4] = {0, 0, 0, 0};
    auto channel = [](Uint32 p, int c) { return (p >> (8 * c)) & 0xFFu; };
    auto at = [&](int i) { return copy[static_cast<size_t>(std::clamp(i, 0, count - 1))]; };
    for (int i = -radius; i <= radius; ++i)
        for (int c = 0; c < 4; ++c) sum[c] += channel(at(i), c);
    // Each step slides the window by one pixel instead of summing it again. With radius 1, a
    // channel of 0 0 9 0 becomes 0 3 3 3: the clamped edge repeats the last 0.
    for (int i = 0; i < count; ++i) {
        Uint32 out = 0;
        // Adding half the window rounds to nearest: a sum of 13 over 5 pixels gives (13 + 2) / 5 =
        // 3. Five pixels of 255 give 1277 / 5 = 255, so no channel spills into the next.
        for (int c = 0; c < 4; ++c) out |= ((sum[c] + static_cast<Uint32>(window / 2)) / static_cast<Uint32>(window)) << (8 * c);
        line[static_cast<ptrdiff_t>(i) * stride] = out;
        Uint32 leaving = at(i - radius), entering = at(i + radius + 1);
        for (int c = 0; c < 4; ++c) sum[c] = sum[c] + channel(entering, c) - channel(leaving, c);
    }
}

}  // namespace

void WorldBlurTarget::BoxBlur(Uint32* pixels, int width, int height, int radius, std::vector<Uint32>& scratch) {
    if (radius <= 0 || width <= 0 || height <= 0) return;
    if (scratch.size() < static_cast<size_t>(std::max(width, height))) scratch.resize(static_cast<size_t>(std::max(width, height)));
    // Rows are filtered first, then columns over the result, which together average a square of
    // side 2 * radius + 1.
    for (int y = 0; y < height; ++y) BlurLine(pixels + static_cast<ptrdiff_t>(y) * width, width, 1, radius, scratch);
    for (int x = 0; x < width; ++x) BlurLine(pixels + x, height, width, radius, scratch);
}

void BlurEffect::OnEnable() {
    ++showings_;
    RenderSystem::Current().SetWorldEffect(this);
}
void BlurEffect::OnDisable() {
    // Another effect may have been set since, and it must not be cleared by this one going away.
    if (RenderSystem::Current().WorldEffectInUse() == this) RenderSystem::Current().SetWorldEffect(nullptr);
}

}  // namespace engine
