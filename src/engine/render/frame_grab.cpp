/*
 * Takes a reduced copy of the frame drawn so far and hands out its pixels later, or reads the
 * whole view at once where that path is not open or fails. Grab draws the frame into the picture's
 * target and that into the clip's, then either queues an asynchronous read or marks the clip's
 * target as unread. Collect, called in a later frame, brings the pixels into small_. Pixels, Width
 * and Height follow shrunk_, the path last taken. ReadPicture reads the picture's target, so its
 * frame may be newer than the one in Pixels.
 */
#include "engine/render/frame_grab.h"

#include <algorithm>

namespace engine {

namespace {

SDL_Texture* MakeTarget(SDL_Renderer* renderer, SDL_Point size) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    // Shrunk with the four nearest texels: halving averages each 2x2 block.
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

// A null renderer or a failed query counts as not accelerated, which sends Grab to the whole-view
// read unless anyRenderer is set.
bool RendererIsAccelerated(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

// Also drops the reads in flight, whose frames are then lost. With shrunk_ false, Pixels goes back
// to whole_.
void FrameGrab::Release() {
    for (QueuedRead& r : reads_) r.read.Release();
    oldest_ = queued_ = 0;
    if (picture_) SDL_DestroyTexture(picture_);
    if (clip_) SDL_DestroyTexture(clip_);
    picture_ = clip_ = nullptr;
    pictureSize_ = clipSize_ = {0, 0};
    pictureHeld_ = shrunk_ = pending_ = false;
    renderer_ = nullptr;
}

bool FrameGrab::EnsureTargets(SDL_Renderer* renderer, SDL_Point clip, SDL_Point picture) {
    if (renderer == renderer_ && picture_ && clip_ && pictureSize_.x == picture.x && pictureSize_.y == picture.y &&
        clipSize_.x == clip.x && clipSize_.y == clip.y)
        return true;
    // A new size drops the queued reads too, since their pixels would no longer fit small_.
    // renderer_ is set afterwards because Release clears it.
    Release();
    renderer_ = renderer;
    picture_ = MakeTarget(renderer, picture);
    clip_ = MakeTarget(renderer, clip);
    if (!picture_ || !clip_) {
        Release();
        return false;
    }
    pictureSize_ = picture;
    clipSize_ = clip;
    small_.assign(static_cast<size_t>(clip.x) * static_cast<size_t>(clip.y), 0);
    return true;
}

bool FrameGrab::GrabThroughTargets(SDL_Renderer* renderer, SDL_Texture* frame, SDL_Point clip, SDL_Point picture,
                                   double stamp) {
    if (!EnsureTargets(renderer, clip, picture)) return false;
    // The frame into the picture's target, that into the clip's; read from there later.
    bool ok = SDL_SetRenderTarget(renderer, picture_) == 0 && SDL_RenderCopy(renderer, frame, nullptr, nullptr) == 0 &&
              SDL_SetRenderTarget(renderer, clip_) == 0 && SDL_RenderCopy(renderer, picture_, nullptr, nullptr) == 0;
    // A frame still unread in the clip's target has just been overwritten, so Collect must run
    // before the next Grab to keep it.
    pending_ = false;
    if (ok && AsyncReadback::Available()) {
        ok = QueueRead(renderer, stamp);
    } else {
        pending_ = ok;
        pendingStamp_ = stamp;
    }
    // Done after a failure too, so that later drawing does not land in one of the small targets.
    SDL_SetRenderTarget(renderer, frame);  // the frame goes on being drawn
    pictureHeld_ = ok;
    return ok;
}

bool FrameGrab::QueueRead(SDL_Renderer* renderer, double stamp) {
    if (queued_ == kReadsInFlight) {  // never collected in time: the oldest is dropped
        reads_[oldest_].read.Release();
        oldest_ = (oldest_ + 1) % kReadsInFlight;
        --queued_;
    }
    // The first free slot follows the queued ones: with 8 slots, oldest_ 6 and queued_ 4 give slot
    // 2.
    QueuedRead& slot = reads_[(oldest_ + queued_) % kReadsInFlight];
    // The page's canvas has nothing of this frame yet (the view is presented on it at the end):
    // the clip goes to its corner for the browser to read, and the corner is cleared again.
    const SDL_Rect corner{0, 0, clipSize_.x, clipSize_.y};
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    // The flush hands SDL's batched copy to the GPU before the read starts; otherwise the read
    // could find the corner without the clip.
    bool ok = SDL_SetRenderTarget(renderer, nullptr) == 0 && SDL_SetTextureBlendMode(clip_, SDL_BLENDMODE_NONE) == 0 &&
              SDL_RenderCopy(renderer, clip_, nullptr, &corner) == 0 && SDL_RenderFlush(renderer) == 0 &&
              slot.read.Start(clipSize_.x, clipSize_.y);
    // The corner is cleared even when the read did not start. Without blending, the zero alpha
    // overwrites the pixels instead of leaving them as they are.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer, &corner);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer, blend);
    // The slot is not counted, so the next read uses it again, and Grab falls back to the whole
    // view.
    if (!ok) return false;
    slot.stamp = stamp;
    slot.collects = 0;
    ++queued_;
    return true;
}

// Gives at most one frame per call, oldest first, so emptying the ring with wait can take several
// calls.
bool FrameGrab::CollectQueued(bool wait) {
    while (queued_ > 0) {
        QueuedRead& read = reads_[oldest_];
        const bool arrived = read.read.Ready();
        // The first 15 calls that find it missing leave it queued; the 16th drops it and goes on
        // to the next read in the same call.
        if (!arrived && !wait && read.collects++ < kCollectsBeforeDropping) return false;
        oldest_ = (oldest_ + 1) % kReadsInFlight;
        --queued_;
        if (arrived && read.read.Finish(small_.data())) {
            stamp_ = read.stamp;
            return true;
        }
        read.read.Release();  // failed, or too late (a page cannot wait for it)
        // The recording ends: the last frame grabbed is still in the clip's target.
        if (wait && queued_ == 0) return ReadClipTarget(read.stamp);
    }
    return false;
}

bool FrameGrab::ReadClipTarget(double stamp) {
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    const bool ok = SDL_SetRenderTarget(renderer_, clip_) == 0 &&
                    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, small_.data(), clipSize_.x * 4) == 0;
    SDL_SetRenderTarget(renderer_, before);
    // The stamp changes only with a successful read.
    if (ok) stamp_ = stamp;
    return ok;
}

bool FrameGrab::Collect(bool wait) {
    if (!renderer_) return false;
    if (queued_ > 0) return CollectQueued(wait);
    if (!pending_) return false;
    // Cleared before the read, so a failed read is not tried again.
    pending_ = false;
    return ReadClipTarget(pendingStamp_);
}

FrameGrab::Taken FrameGrab::Grab(const DrawContext& ctx, SDL_Point clip, SDL_Point picture, double stamp,
                                 bool anyRenderer) {
    if (!ctx.renderer || ctx.width <= 0 || ctx.height <= 0) return Taken::Nothing;
    SDL_Texture* frame = SDL_GetRenderTarget(ctx.renderer);
    if (frame && (anyRenderer || RendererIsAccelerated(ctx.renderer))) {
        // Never larger than the view: a picture is not made sharper by stretching it.
        if (ctx.width < picture.x || ctx.height < picture.y) picture = {ctx.width, ctx.height};
        // The picture's two sides are replaced together: a 1000x400 view with an 800x600 picture
        // gives 1000x400.
        shrunk_ = GrabThroughTargets(ctx.renderer, frame, clip, picture, stamp);
        if (shrunk_) return Taken::Later;
    }
    // Reached when the targets were not used or failed. Clearing the flags makes Pixels and
    // ReadPicture use whole_.
    shrunk_ = pending_ = pictureHeld_ = false;
    if (!whole_.Read(ctx)) return Taken::Nothing;
    stamp_ = stamp;
    return Taken::Now;
}

// After Taken::Later these still give the earlier contents of small_, or zeros if the targets are
// new, until Collect returns true.
const std::uint32_t* FrameGrab::Pixels() const { return shrunk_ ? small_.data() : whole_.Pixels(); }
int FrameGrab::Width() const { return shrunk_ ? clipSize_.x : whole_.Width(); }
int FrameGrab::Height() const { return shrunk_ ? clipSize_.y : whole_.Height(); }

// After a whole-view read the picture is a plain copy of those pixels at the view's size.
// Otherwise the read happens here and waits for the GPU.
bool FrameGrab::ReadPicture(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!shrunk_) {
        if (whole_.Empty()) return false;
        width = whole_.Width();
        height = whole_.Height();
        rgba.resize(static_cast<size_t>(width) * height * 4);
        std::copy_n(reinterpret_cast<const std::uint8_t*>(whole_.Pixels()), rgba.size(), rgba.data());
        return true;
    }
    if (!pictureHeld_ || !renderer_) return false;
    width = pictureSize_.x;
    height = pictureSize_.y;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    const bool ok = SDL_SetRenderTarget(renderer_, picture_) == 0 &&
                    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_SetRenderTarget(renderer_, before);
    // Only a failed read zeroes the size; the earlier returns of false leave width and height as
    // the caller set them.
    if (!ok) width = height = 0;
    return ok;
}

}  // namespace engine
