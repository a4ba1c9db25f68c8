/*
 * Routes a frame through a view-sized texture and then composes the window from it. Begin makes
 * view_ the render target, CaptureBackdrop copies what is drawn so far into backdrop_, and Present
 * returns to the window, fills the bars from backdrop_ and lays the view over its rectangle. The
 * calls must come in that order each frame. They share active_: when Begin returns false, the
 * other two do nothing.
 */
#include "engine/render/letterbox.h"

#include <algorithm>

namespace engine {

namespace {

// How dark the bars get: a little at the view's edge, more towards the window's edge.
constexpr Uint8 kShadeNear = 64, kShadeFar = 150;

// `darkerAtStart` means the bar's left or top edge is the window's edge: alpha is 150 there and
// falls to 64 beside the view, SDL interpolating between the corners.
void ShadeBar(SDL_Renderer* r, SDL_FRect bar, bool darkerAtStart, bool sideways) {
    SDL_Color near{10, 18, 26, kShadeNear}, far{10, 18, 26, kShadeFar};
    SDL_Color a = darkerAtStart ? far : near, b = darkerAtStart ? near : far;
    // Corners top-left, top-right, bottom-right, bottom-left; the shade runs across the bar.
    SDL_Color tl = a, tr = sideways ? b : a, br = b, bl = sideways ? a : b;
    SDL_Vertex v[4] = {{{bar.x, bar.y}, tl, {0, 0}},
                       {{bar.x + bar.w, bar.y}, tr, {0, 0}},
                       {{bar.x + bar.w, bar.y + bar.h}, br, {0, 0}},
                       {{bar.x, bar.y + bar.h}, bl, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
}

}  // namespace

void Letterbox::Release() {
    if (view_) SDL_DestroyTexture(view_);
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    view_ = backdrop_ = nullptr;
    texW_ = texH_ = 0;
}

bool Letterbox::EnsureTextures() {
    // Only the size is compared, not the renderer, so Release has to come before Begin is given
    // another renderer.
    if (view_ && texW_ == rect_.w && texH_ == rect_.h) return true;
    Release();
    view_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, rect_.w, rect_.h);
    backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, rect_.w, rect_.h);
    if (!view_ || !backdrop_) {
        Release();
        return false;
    }
    texW_ = rect_.w;
    texH_ = rect_.h;
    return true;
}

bool Letterbox::Begin(SDL_Renderer* renderer, SDL_Rect view, int outputWidth, int outputHeight, bool always) {
    renderer_ = renderer;
    rect_ = view;
    outW_ = outputWidth;
    outH_ = outputHeight;
    captured_ = false;
    // A gap of one pixel does not count as a bar: a view 1279 wide in a 1280 window has none, one
    // 1278 wide has.
    bars_ = view.w < outputWidth - 1 || view.h < outputHeight - 1;
    // The order matters: EnsureTextures works from renderer_ and rect_ set above, and the target
    // is switched last, so any earlier failure leaves the renderer's target as it was.
    active_ = (bars_ || always) && renderer && SDL_RenderTargetSupported(renderer) && EnsureTextures() &&
              SDL_SetRenderTarget(renderer, view_) == 0;
    return active_;
}

void Letterbox::CaptureBackdrop() {
    // The first call of a frame wins; later ones are ignored until Begin clears captured_, so play
    // drawn since then cannot get into the bars.
    if (!active_ || !bars_ || captured_) return;
    captured_ = true;
    SDL_SetRenderTarget(renderer_, backdrop_);
    SDL_RenderCopy(renderer_, view_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, view_);
}

void Letterbox::FillBars(bool sideways, int barBefore, int barAfter) {
    const int span = sideways ? rect_.w : rect_.h;
    auto strip = [&](int at, int length, bool fromStart, int copyIndex) {
        // The copy next to the view is mirrored; further out the copies alternate, so every seam
        // meets its own mirror image.
        const bool mirrored = copyIndex % 2 == 0;
        // Picks the end of the backdrop that meets the seam when a copy is cut short. With a span
        // of 100 and a left bar of 130, copy 0 fills 30 to 129 with columns 0 to 99 flipped, and
        // copy 1 fills 0 to 29 with columns 70 to 99 unflipped, so column 99 meets column 99 at
        // the seam.
        const int sourceAt = fromStart == mirrored ? 0 : span - length;
        SDL_Rect src = sideways ? SDL_Rect{sourceAt, 0, length, rect_.h} : SDL_Rect{0, sourceAt, rect_.w, length};
        SDL_Rect dst = sideways ? SDL_Rect{at, rect_.y, length, rect_.h} : SDL_Rect{rect_.x, at, rect_.w, length};
        const SDL_RendererFlip flip =
            mirrored ? (sideways ? SDL_FLIP_HORIZONTAL : SDL_FLIP_VERTICAL) : SDL_FLIP_NONE;
        SDL_RenderCopyEx(renderer_, backdrop_, &src, &dst, 0, nullptr, flip);
    };
    const int viewStart = sideways ? rect_.x : rect_.y;
    if (!sideways) {
        // Above and below, the sky's top row and the ground's bottom row carry on: mirrored
        // there, hills would hang upside down.
        SDL_Rect top{rect_.x, 0, rect_.w, barBefore}, bottom{rect_.x, viewStart + span, rect_.w, barAfter};
        SDL_Rect topRow{0, 0, rect_.w, 1}, bottomRow{0, rect_.h - 1, rect_.w, 1};
        if (barBefore > 0) SDL_RenderCopy(renderer_, backdrop_, &topRow, &top);
        if (barAfter > 0) SDL_RenderCopy(renderer_, backdrop_, &bottomRow, &bottom);
    }
    // Before the view: copies going outwards from its first edge.
    for (int edge = viewStart, k = 0; sideways && edge > 0; ++k) {
        const int length = std::min(span, edge);
        strip(edge - length, length, true, k);
        edge -= length;
    }
    // After the view: from its far edge outwards.
    for (int edge = viewStart + span, k = 0, end = viewStart + span + barAfter; sideways && edge < end; ++k) {
        const int length = std::min(span, end - edge);
        strip(edge, length, false, k);
        edge += length;
    }
    // The shading has no texture, so it takes the draw blend mode; without blending its alpha
    // would be ignored and the bars painted over in solid colour.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const float before = static_cast<float>(barBefore), after = static_cast<float>(barAfter);
    const float ve = static_cast<float>(viewStart + span);
    if (sideways) {
        ShadeBar(renderer_, {0, static_cast<float>(rect_.y), before, static_cast<float>(rect_.h)}, true, true);
        ShadeBar(renderer_, {ve, static_cast<float>(rect_.y), after, static_cast<float>(rect_.h)}, false, true);
    } else {
        ShadeBar(renderer_, {static_cast<float>(rect_.x), 0, static_cast<float>(rect_.w), before}, true, false);
        ShadeBar(renderer_, {static_cast<float>(rect_.x), ve, static_cast<float>(rect_.w), after}, false, false);
    }
}

void Letterbox::Present() {
    if (!active_) return;
    // This has to run before active_ is cleared, since CaptureBackdrop returns at once without it.
    if (!captured_) CaptureBackdrop();  // a frame with nothing of play: the whole frame is backdrop
    active_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    // The window still has the viewport set at the end of the previous Present. The bars are
    // placed in whole-window pixels, so it would shift and clip them.
    SDL_RenderSetViewport(renderer_, nullptr);
    if (bars_) {
        SDL_SetRenderDrawColor(renderer_, 18, 28, 34, 255);
        SDL_RenderClear(renderer_);
        // Only one pair of bars is filled, the sides taking precedence. A view 1200 wide at x 200
        // in a 1600 window gives bars of 200 and 1600 - 200 - 1200 = 200.
        if (rect_.w < outW_ - 1)
            FillBars(true, rect_.x, outW_ - rect_.x - rect_.w);
        else
            FillBars(false, rect_.y, outH_ - rect_.y - rect_.h);
    }
    SDL_RenderCopy(renderer_, view_, nullptr, &rect_);
    SDL_RenderSetViewport(renderer_, &rect_);
}

}  // namespace engine
