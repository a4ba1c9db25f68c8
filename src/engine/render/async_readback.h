#pragma once

namespace engine {

// Reads pixels back from the GPU without waiting for it: the read is queued behind the drawing
// so far and collected later, once the GPU has done it. A read that waits (SDL_RenderReadPixels)
// holds the frame until the GPU has finished everything before it, tens of milliseconds on a
// phone's browser at the screen's own pixels.
//
// Only in a browser with WebGL 2 (a pixel buffer and a fence for each read); elsewhere
// Available() is false and the caller reads the usual way. Each one holds one read at a time.
class AsyncReadback {
public:
    AsyncReadback() = default;
    ~AsyncReadback() { Release(); }
    AsyncReadback(const AsyncReadback&) = delete;
    AsyncReadback& operator=(const AsyncReadback&) = delete;

    static bool Available();
    // Queues a read of the width x height pixels at the origin of the framebuffer bound now
    // (RGBA, in the framebuffer's row order); a read of this one still in flight is dropped.
    bool Start(int width, int height);
    bool InFlight() const { return inFlight_; }
    // Whether the GPU has done the read; never waits.
    bool Ready() const;
    // Copies the read's width * height * 4 bytes to `rgba`, waiting for the GPU if it has not
    // finished yet, and ends the read.
    bool Finish(void* rgba);
    // Frees the pixel buffer; before the renderer goes.
    void Release();

private:
    int id_ = 0;  // the page's record of the buffer and the fence; 0: none yet
    bool inFlight_ = false;
};

}  // namespace engine
