#pragma once

namespace engine {

// Reads pixels of the page's canvas without holding the frame: the browser takes a picture of
// the canvas as drawn so far (createImageBitmap, which only queues a copy on the GPU) and a
// worker of the page reads its pixels, so the wait for the GPU is the worker's, never the
// frame's. Any read the frame makes itself (readPixels, or a pixel buffer's getBufferSubData
// even once its fence has passed) waits until the GPU process has caught up with everything
// queued before it: tens of milliseconds on a phone's browser at the screen's own pixels.
//
// Only in a browser with WebGL, workers and OffscreenCanvas; elsewhere Available() is false and
// the caller reads the usual way. Each one holds one read at a time.
class AsyncReadback {
public:
    AsyncReadback() = default;
    ~AsyncReadback() { Release(); }
    AsyncReadback(const AsyncReadback&) = delete;
    AsyncReadback& operator=(const AsyncReadback&) = delete;

    static bool Available();
    // Asks for the width x height pixels at the top left of the page's canvas as drawn up to
    // now (the renderer's drawing flushed first); a read of this one still in flight is dropped.
    bool Start(int width, int height);
    bool InFlight() const { return ticket_ != 0; }
    // Whether the pixels have arrived (or the read failed); never waits.
    bool Ready() const;
    // Copies the read's width * height * 4 bytes (RGBA, top row first) to `rgba` and ends the
    // read; false, and nothing copied, when they have not arrived or the read failed.
    bool Finish(void* rgba);
    // Drops a read in flight: its pixels are thrown away when they arrive.
    void Release();

private:
    int ticket_ = 0;  // the page's number for the read in flight; 0: none
    int bytes_ = 0;   // that the read brings
};

}  // namespace engine
