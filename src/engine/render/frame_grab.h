#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/async_readback.h"
#include "engine/render/frame_readback.h"
#include "engine/render/render.h"

namespace engine {

// Takes what has been drawn of the frame so far for a recording: a small copy of it for a clip,
// and on demand the last one taken at picture size.
//
// Where the frame is drawn into a texture (a window's view) by an accelerated renderer, it shrinks it into two
// targets of its own, one of the picture's size and one of the clip's, and only the clip's small
// target is read back: a read-back of the whole frame stalls the frame on a phone's browser,
// where the frame has the screen's own pixels. There even the small read must not wait, as a
// read that waits holds the frame until the GPU has finished the ones before: the clip's target
// is copied to a corner of the page's canvas, which the browser reads for the page without
// holding the frame (AsyncReadback), and the corner is cleared again before the frame goes on;
// the pixels are collected a few frames later. One that has not arrived in time is dropped (the
// clip holds the frame before it a little longer). The picture's target is read only when asked.
// Elsewhere (SDL's software renderer, which would shrink on the CPU, more slowly than the caller
// does) the whole view is read back, and the caller shrinks it.
// Whether the renderer draws on a GPU (WebGL in a browser).
bool RendererIsAccelerated(SDL_Renderer* renderer);

class FrameGrab {
public:
    FrameGrab() = default;
    ~FrameGrab() { Release(); }
    FrameGrab(const FrameGrab&) = delete;
    FrameGrab& operator=(const FrameGrab&) = delete;

    enum class Taken {
        Nothing,  // nothing could be read (the previous pixels are kept)
        Now,      // Pixels() holds it
        Later,    // shrunk on the renderer: Collect() reads it, at the start of a later frame
    };
    // The view of `ctx` as drawn up to now. `clip` is the clip's size, `picture` the largest
    // picture kept; `stamp` goes with the frame (Stamp()), as it may arrive after later ones
    // are taken. `anyRenderer`: through the targets on a software renderer too (tests,
    // benchmarks).
    Taken Grab(const DrawContext& ctx, SDL_Point clip, SDL_Point picture, double stamp, bool anyRenderer = false);
    // Reads the oldest frame a Grab left for later, before anything of this frame is drawn;
    // true when Pixels() now holds it. One that has not arrived yet is left for a later call,
    // until it is too late for it. With `wait` (the recording ends) those that have arrived are
    // taken, the others dropped, and the last one grabbed is read from the clip's target.
    bool Collect(bool wait = false);
    bool Pending() const { return pending_ || queued_ > 0; }
    // What the last Grab or Collect read, RGBA in memory order, top row first: the clip's size,
    // or the whole view where the renderer could not shrink it.
    const std::uint32_t* Pixels() const;
    int Width() const;
    int Height() const;
    bool Empty() const { return Width() == 0 || Height() == 0; }
    // The stamp given with the frame Pixels() holds.
    double Stamp() const { return stamp_; }
    // The last grabbed frame at picture size (the view's where it is smaller); false when
    // there is none.
    bool ReadPicture(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Whether the last Grab went through the renderer's targets.
    bool Shrunk() const { return shrunk_; }
    // Frees the targets; before the renderer goes.
    void Release();

private:
    // Reads in flight at once: with a frame taken every other one, a read has sixteen frames
    // to arrive (the page's take two or three, many more on a busy machine) before it is dropped.
    static constexpr int kReadsInFlight = 8;
    static constexpr int kCollectsBeforeDropping = 15;
    struct QueuedRead {
        AsyncReadback read;
        double stamp = 0;
        int collects = 0;  // the Collect calls it has not arrived for
    };

    bool EnsureTargets(SDL_Renderer* renderer, SDL_Point clip, SDL_Point picture);
    bool GrabThroughTargets(SDL_Renderer* renderer, SDL_Texture* frame, SDL_Point clip, SDL_Point picture, double stamp);
    bool QueueRead(SDL_Renderer* renderer, double stamp);
    bool CollectQueued(bool wait);
    bool ReadClipTarget(double stamp);

    FrameReadback whole_;  // the whole view, where it cannot be shrunk first
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;
    SDL_Texture* clip_ = nullptr;
    SDL_Point pictureSize_{0, 0}, clipSize_{0, 0};
    std::vector<std::uint32_t> small_;
    std::array<QueuedRead, kReadsInFlight> reads_;
    int oldest_ = 0, queued_ = 0;  // the reads in flight, oldest first, in reads_ as a ring
    double stamp_ = 0;             // of what Pixels() holds
    double pendingStamp_ = 0;      // of the frame the clip's target holds unread
    bool shrunk_ = false;
    bool pending_ = false;      // the clip's target holds a frame not read yet (the read waits)
    bool pictureHeld_ = false;  // the picture target holds a grabbed frame
};

}  // namespace engine
