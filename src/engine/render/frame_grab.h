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
// where the frame has the screen's own pixels. There (WebGL 2) even the small read does not
// wait: it is queued behind the drawing and collected a frame or a few later, once the GPU has
// done it (AsyncReadback), as a read that waits holds the frame until the GPU has finished the
// ones before. The picture's target is read only when asked.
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
    // true when Pixels() now holds it. One the GPU has not finished yet is left for a later
    // call unless `wait` (the recording ends) or its slot is about to be needed again.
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
    // Reads queued on the GPU at once: with a frame taken every other one, a read has four
    // frames to arrive before its slot is taken again, and is waited for at the last of them.
    static constexpr int kReadsInFlight = 2;
    static constexpr int kCollectsBeforeWaiting = 3;
    struct QueuedRead {
        AsyncReadback read;
        double stamp = 0;
        int collects = 0;  // the Collect calls it has not arrived for
    };

    bool EnsureTargets(SDL_Renderer* renderer, SDL_Point clip, SDL_Point picture);
    bool GrabThroughTargets(SDL_Renderer* renderer, SDL_Texture* frame, SDL_Point clip, SDL_Point picture, double stamp);
    bool QueueRead(SDL_Renderer* renderer, double stamp);
    bool CollectQueued(bool wait);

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
