// The cost of sharing: recording one frame of play into the clip ring at 270x480 (shrunk from
// the 540x960 frame, and with the read-back from the software renderer) against a plain copy
// of the frame; recording as a window does, the frame drawn into the view's texture and shrunk
// on the renderer before the small read-back (engine::FrameGrab), beside the read-back of the
// whole frame from the same texture; the heap allocations of recorded frames of the real Main scene; and the GIF of
// a three-second clip of real play, decoded, encoded and written, against writing its frames raw.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "drawn_scene.h"
#include "engine/core/files.h"
#include "engine/math/random.h"
#include "engine/render/frame_grab.h"
#include "engine/render/frame_readback.h"
#include "engine/render/render.h"
#include "engine/system/engine.h"
#include "engine/text/font_library.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "scenes/main_scene.h"
#include "sharing/clip_ring.h"
#include "sharing/gif_encoder.h"
#include "sharing/screenshot_sharer.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The Main scene in play, drawn into an offscreen surface as the headless game draws it.
struct DrawnScene : bench::OffscreenEngine {
    DrawnScene() : OffscreenEngine(SDL_PIXELFORMAT_RGBA32) { StartMain(/*playing=*/true); }
    // A drive dragged back from the middle of the view, then `frames` frames of its flight.
    void Drive(int frames) {
        engine::Input& input = engine->GetInput();
        input.PointerDown({270, 600});
        Frame();
        for (int i = 1; i <= 4; ++i) {
            input.PointerMove({270.0f - 20 * i, 600.0f - 8 * i});
            Frame();
        }
        input.PointerUp({190, 568});
        for (int i = 0; i < frames; ++i) Frame();
    }
    // The drawn view, as the frame's read-back sees it.
    engine::DrawContext View() const {
        engine::DrawContext ctx;
        ctx.renderer = renderer;
        ctx.width = kWidth;
        ctx.height = kHeight;
        return ctx;
    }
};

// The frame as the renderer drew it, the real course and screens.
std::vector<std::uint32_t> DrawnFrame() {
    DrawnScene scene;
    scene.Drive(40);
    engine::FrameReadback readback;
    const engine::DrawContext ctx = scene.View();
    readback.Read(ctx);
    return {readback.Pixels(), readback.Pixels() + static_cast<size_t>(kWidth) * kHeight};
}

// Recording: the 540x960 frame shrunk and run-length coded into the ring.
void BM_RecordFrame(benchmark::State& state) {
    std::vector<std::uint32_t> frame = DrawnFrame();
    sharing::ClipRing ring(sharing::kClipWidth, sharing::kClipHeight, 180, sharing::ScreenshotSharer::kRingPoolBytes);
    ring.Reserve();
    for (int i = 0; i < 180; ++i) ring.Push(frame.data(), kWidth, kHeight, kWidth, i);  // every slot touched once
    uint64_t allocs = 0, frames = 0;
    double t = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocations.load();
        ring.Push(frame.data(), kWidth, kHeight, kWidth, t += 1.0 / 30);
        allocs += bench::allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["bytes_per_frame"] = static_cast<double>(ring.FrameBytes(ring.Count() - 1));
}

void CountRecording(benchmark::State& state, uint64_t allocs, uint64_t frames) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

// The scene's whole frame read back every frame and recorded into a ring already full.
template <class Scene>
void RecordWholeReadBack(benchmark::State& state, Scene& scene) {
    engine::FrameReadback readback;
    const engine::DrawContext ctx = scene.View();
    sharing::ClipRing ring(sharing::kClipWidth, sharing::kClipHeight, 180, sharing::ScreenshotSharer::kRingPoolBytes);
    ring.Reserve();
    readback.Read(ctx);
    for (int i = 0; i < 180; ++i) ring.Push(readback.Pixels(), kWidth, kHeight, kWidth, i);
    uint64_t allocs = 0, frames = 0;
    double t = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocations.load();
        readback.Read(ctx);
        ring.Push(readback.Pixels(), kWidth, kHeight, kWidth, t += 1.0 / 30);
        allocs += bench::allocations.load() - before;
        ++frames;
    }
    CountRecording(state, allocs, frames);
}

// Recording as the game does it: the frame read back from the software renderer, then shrunk.
void BM_ReadBackAndRecordFrame(benchmark::State& state) {
    DrawnScene scene;
    scene.Drive(40);
    RecordWholeReadBack(state, scene);
}

struct TextureDrawnScene : DrawnScene {
    SDL_Texture* view = nullptr;
    TextureDrawnScene() {
        Drive(40);
        view = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        SDL_SetRenderTarget(renderer, view);
        engine->Render().RenderFrame(kWidth, kHeight);
    }
    ~TextureDrawnScene() {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(view);
    }
};

// Recording in a window: shrunk on the renderer into the clip's size, only that read back. Here
// the renderer is SDL's software one, which shrinks on the CPU: the game takes this way only on
// an accelerated renderer (a GPU, WebGL), where the shrinking is the GPU's and the whole
// frame's read-back is what stalls the frame.
void BM_WindowRecordShrunkOnRenderer(benchmark::State& state) {
    TextureDrawnScene scene;
    engine::FrameGrab grab;
    const engine::DrawContext ctx = scene.View();
    sharing::ClipRing ring(sharing::kClipWidth, sharing::kClipHeight, 180, sharing::ScreenshotSharer::kRingPoolBytes);
    ring.Reserve();
    const SDL_Point clip{sharing::kClipWidth, sharing::kClipHeight}, picture{kWidth, kHeight};
    grab.Grab(ctx, clip, picture, /*stamp=*/0, /*anyRenderer=*/true);
    grab.Collect();
    for (int i = 0; i < 180; ++i) ring.Push(grab.Pixels(), grab.Width(), grab.Height(), grab.Width(), i);
    if (!grab.Shrunk()) state.SkipWithError("the frame was not shrunk on the renderer");
    uint64_t allocs = 0, frames = 0;
    double t = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocations.load();
        grab.Grab(ctx, clip, picture, t, /*anyRenderer=*/true);
        grab.Collect();
        ring.Push(grab.Pixels(), grab.Width(), grab.Height(), grab.Width(), t += 1.0 / 30);
        allocs += bench::allocations.load() - before;
        ++frames;
    }
    CountRecording(state, allocs, frames);
}

// The same window's frame read back whole and shrunk on the CPU, as before.
void BM_WindowRecordWholeReadBack(benchmark::State& state) {
    TextureDrawnScene scene;
    RecordWholeReadBack(state, scene);
}

// The reference: a plain copy of the 540x960 frame.
void BM_CopyFrameReference(benchmark::State& state) {
    std::vector<std::uint32_t> frame = DrawnFrame(), copy(frame.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), frame.data(), frame.size() * 4);
        benchmark::ClobberMemory();
    }
}

// Heap allocations of the drawn Main scene's frames while the sharer records them, once the
// ring's store exists: none expected outside those that a frame of play makes anyway.
void BM_RecordedPlayFrames(benchmark::State& state) {
    DrawnScene scene;
    scene.Drive(20);
    auto* sharer = sharing::ScreenshotSharer::Instance();
    uint64_t allocs = 0, frames = 0, recordedBefore = sharer->Ring().Pushed();
    for (auto _ : state) {
        uint64_t before = bench::allocations.load();
        scene.Frame();
        allocs += bench::allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["recorded_share"] =
        static_cast<double>(sharer->Ring().Pushed() - recordedBefore) / static_cast<double>(frames);
    // What the frames of play kept in the ring take once coded, on average and at most.
    const sharing::ClipRing& ring = sharer->Ring();
    size_t bytes = 0, largest = 0;
    for (int i = 0; i < ring.Count(); ++i) {
        bytes += ring.FrameBytes(i);
        largest = std::max(largest, ring.FrameBytes(i));
    }
    state.counters["KiB_per_frame"] = ring.Count() ? static_cast<double>(bytes) / ring.Count() / 1024 : 0;
    state.counters["KiB_largest"] = static_cast<double>(largest) / 1024;
    state.counters["kept"] = ring.Count();
}

// A three-second clip of a real drive (90 frames at 30 a second) from the sharer.
sharing::Clip ThreeSecondsOfPlay() {
    static sharing::Clip clip = [] {
        DrawnScene scene;
        scene.Drive(180);
        auto* sharer = sharing::ScreenshotSharer::Instance();
        sharer->CaptureNow();
        return sharer->RecordedClip();
    }();
    return clip;
}

std::string BenchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

void BM_WriteGifOfThreeSeconds(benchmark::State& state) {
    sharing::Clip clip = ThreeSecondsOfPlay();
    std::string path = BenchFile("fairway-share-bench.gif"), error;
    size_t size = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> gif;
        if (!sharing::EncodeGif(clip, gif, error) || !engine::WriteFileAtomically(path, gif.data(), gif.size(), error))
            state.SkipWithError(error.c_str());
        size = gif.size();
    }
    state.counters["frames"] = clip.FrameCount();
    state.counters["KiB"] = static_cast<double>(size) / 1024;
    state.counters["clip_KiB"] = static_cast<double>(clip.Bytes()) / 1024;  // the kept clip's coded frames
    std::filesystem::remove(path);
}

// The reference: the clip's frames decoded and written raw to a file.
void BM_WriteRawClipReference(benchmark::State& state) {
    sharing::Clip clip = ThreeSecondsOfPlay();
    std::string path = BenchFile("fairway-share-bench.raw"), error;
    const size_t frameBytes = static_cast<size_t>(clip.Width()) * clip.Height() * 2;
    for (auto _ : state) {
        std::vector<std::uint8_t> raw(frameBytes * static_cast<size_t>(clip.FrameCount()));
        for (int f = 0; f < clip.FrameCount(); ++f)
            clip.Decode(f, reinterpret_cast<std::uint16_t*>(raw.data() + f * frameBytes));
        if (!engine::WriteFileAtomically(path, raw.data(), raw.size(), error)) state.SkipWithError(error.c_str());
    }
    state.counters["frames"] = clip.FrameCount();
    std::filesystem::remove(path);
}

BENCHMARK(BM_RecordFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBackAndRecordFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyFrameReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowRecordShrunkOnRenderer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowRecordWholeReadBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordedPlayFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteGifOfThreeSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRawClipReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
