#include "engine/render/async_readback.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's canvas is the one SDL's renderer draws on (emscripten's GLctx). The picture of it
// goes to a worker, which draws it on a canvas of its own and reads that; the pixels come back
// to Module.fairwayReads.done under the read's ticket, and wait there for the frame that asks.
// clang-format off
EM_JS(int, fairway_readback_available, (), {
    return typeof GLctx !== 'undefined' && GLctx && typeof createImageBitmap === 'function' &&
           typeof Worker === 'function' && typeof OffscreenCanvas === 'function' ? 1 : 0;
});

EM_JS(int, fairway_readback_start, (int width, int height), {
    var reads = Module.fairwayReads;
    if (!reads) {
        var code = 'var canvas = null, context = null;\n' +
            'onmessage = function (event) {\n' +
            '  var picture = event.data.picture, w = picture.width, h = picture.height, pixels = null;\n' +
            '  try {\n' +
            '    if (!canvas || canvas.width !== w || canvas.height !== h) {\n' +
            '      canvas = new OffscreenCanvas(w, h);\n' +
            '      context = canvas.getContext("2d", { willReadFrequently: true });\n' +
            '    }\n' +
            '    context.globalCompositeOperation = "copy";\n' +
            '    context.drawImage(picture, 0, 0);\n' +
            '    pixels = context.getImageData(0, 0, w, h).data.buffer;\n' +
            '  } catch (error) {}\n' +
            '  picture.close();\n' +
            '  postMessage({ ticket: event.data.ticket, pixels: pixels }, pixels ? [pixels] : []);\n' +
            '};\n';
        var url = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
        reads = Module.fairwayReads = { worker: new Worker(url), next: 1, wanted: {}, done: {} };
        URL.revokeObjectURL(url);
        reads.worker.onmessage = function (event) {
            var ticket = event.data.ticket;
            if (!reads.wanted[ticket]) return;  // dropped meanwhile
            delete reads.wanted[ticket];
            reads.done[ticket] = event.data.pixels;  // null: the read failed
        };
    }
    var ticket = reads.next++;
    reads.wanted[ticket] = true;
    // As drawn, without colour management (the option that keeps alpha apart would read the
    // picture back on the spot, holding the frame: the canvas is opaque anyway).
    createImageBitmap(GLctx.canvas, 0, 0, width, height, { colorSpaceConversion: 'none' }).then(function (picture) {
        if (reads.wanted[ticket]) reads.worker.postMessage({ ticket: ticket, picture: picture }, [picture]);
        else picture.close();
    }, function () {
        if (reads.wanted[ticket]) {
            delete reads.wanted[ticket];
            reads.done[ticket] = null;
        }
    });
    return ticket;
});

EM_JS(int, fairway_readback_ready, (int ticket), {
    return ticket in Module.fairwayReads.done ? 1 : 0;
});

EM_JS(int, fairway_readback_finish, (int ticket, void* rgba, int bytes), {
    var done = Module.fairwayReads.done, pixels = done[ticket];
    delete done[ticket];
    if (!pixels || pixels.byteLength !== bytes) return 0;
    HEAPU8.set(new Uint8Array(pixels), rgba);
    return 1;
});

EM_JS(void, fairway_readback_release, (int ticket), {
    var reads = Module.fairwayReads;
    delete reads.wanted[ticket];
    delete reads.done[ticket];
});
// clang-format on

namespace engine {

bool AsyncReadback::Available() { return fairway_readback_available() != 0; }

bool AsyncReadback::Start(int width, int height) {
    Release();
    if (width <= 0 || height <= 0 || !Available()) return false;
    bytes_ = width * height * 4;
    ticket_ = fairway_readback_start(width, height);
    return ticket_ != 0;
}

bool AsyncReadback::Ready() const { return ticket_ != 0 && fairway_readback_ready(ticket_) != 0; }

bool AsyncReadback::Finish(void* rgba) {
    if (!Ready()) return false;
    const int ticket = ticket_;
    ticket_ = 0;
    return fairway_readback_finish(ticket, rgba, bytes_) != 0;
}

void AsyncReadback::Release() {
    if (ticket_ != 0) fairway_readback_release(ticket_);
    ticket_ = 0;
}

}  // namespace engine

#else

namespace engine {

bool AsyncReadback::Available() { return false; }
bool AsyncReadback::Start(int, int) { return false; }
bool AsyncReadback::Ready() const { return false; }
bool AsyncReadback::Finish(void*) { return false; }
void AsyncReadback::Release() { ticket_ = 0; }

}  // namespace engine

#endif
