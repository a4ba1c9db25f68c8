#include "engine/render/async_readback.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's WebGL context is emscripten's GLctx, the one SDL's renderer draws with. Each read
// goes into a pixel buffer of its own, behind a fence that the next frames ask about: once the
// browser has seen the fence passed, copying the buffer out does not wait for the GPU.
// clang-format off
EM_JS(int, fairway_readback_available, (), {
    return typeof WebGL2RenderingContext !== 'undefined' && typeof GLctx !== 'undefined' &&
           GLctx instanceof WebGL2RenderingContext ? 1 : 0;
});

EM_JS(int, fairway_readback_start, (int id, int width, int height), {
    var gl = GLctx, reads = Module.fairwayReadbacks || (Module.fairwayReadbacks = [null]);
    if (!id) {
        id = reads.length;
        reads.push({ buffer: gl.createBuffer(), bytes: 0, fence: null });
    }
    var read = reads[id], bytes = width * height * 4;
    gl.bindBuffer(gl.PIXEL_PACK_BUFFER, read.buffer);
    // A fresh store each time: the browser keeps a copy of a read buffer once its fence has
    // passed, and drops it (reading back the slow way) when the buffer is written again first.
    gl.bufferData(gl.PIXEL_PACK_BUFFER, bytes, gl.STREAM_READ);
    read.bytes = bytes;
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, 0);
    gl.bindBuffer(gl.PIXEL_PACK_BUFFER, null);
    if (read.fence) gl.deleteSync(read.fence);
    read.fence = gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0);
    gl.flush();  // the GPU starts on it now, not at the end of the frame
    return read.fence ? id : 0;
});

EM_JS(int, fairway_readback_ready, (int id), {
    var gl = GLctx, read = Module.fairwayReadbacks[id];
    return read.fence && gl.getSyncParameter(read.fence, gl.SYNC_STATUS) === gl.SIGNALED ? 1 : 0;
});

EM_JS(int, fairway_readback_finish, (int id, void* rgba), {
    var gl = GLctx, read = Module.fairwayReadbacks[id];
    if (!read.fence) return 0;
    gl.bindBuffer(gl.PIXEL_PACK_BUFFER, read.buffer);
    gl.getBufferSubData(gl.PIXEL_PACK_BUFFER, 0, HEAPU8, rgba, read.bytes);
    gl.bindBuffer(gl.PIXEL_PACK_BUFFER, null);
    gl.deleteSync(read.fence);
    read.fence = null;
    return 1;
});

EM_JS(void, fairway_readback_release, (int id), {
    var gl = GLctx, read = Module.fairwayReadbacks[id];
    if (read.fence) gl.deleteSync(read.fence);
    gl.deleteBuffer(read.buffer);
    Module.fairwayReadbacks[id] = null;
});
// clang-format on

namespace engine {

bool AsyncReadback::Available() { return fairway_readback_available() != 0; }

bool AsyncReadback::Start(int width, int height) {
    inFlight_ = false;
    if (width <= 0 || height <= 0 || !Available()) return false;
    const int id = fairway_readback_start(id_, width, height);
    if (id == 0) return false;
    id_ = id;
    inFlight_ = true;
    return true;
}

bool AsyncReadback::Ready() const { return inFlight_ && fairway_readback_ready(id_) != 0; }

bool AsyncReadback::Finish(void* rgba) {
    if (!inFlight_) return false;
    inFlight_ = false;
    return fairway_readback_finish(id_, rgba) != 0;
}

void AsyncReadback::Release() {
    if (id_ && Available()) fairway_readback_release(id_);
    id_ = 0;
    inFlight_ = false;
}

}  // namespace engine

#else

namespace engine {

bool AsyncReadback::Available() { return false; }
bool AsyncReadback::Start(int, int) { return false; }
bool AsyncReadback::Ready() const { return false; }
bool AsyncReadback::Finish(void*) { return false; }
void AsyncReadback::Release() { inFlight_ = false; }

}  // namespace engine

#endif
