#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sharing {

// The clip is recorded at half the game's 540x960 view.
inline constexpr int kClipWidth = 270;
inline constexpr int kClipHeight = 480;

// A still picture: RGBA pixels in memory order, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Where one recorded frame lies in a store of coded frames, and when it was drawn.
struct StoredFrame {
    std::uint32_t offset = 0, size = 0;  // bytes
    double time = 0;                     // seconds of play
};

// Frames of one size as RGB565 (SDL_PIXELFORMAT_RGB565), each run-length coded on its own (see
// run_length.h) and laid one after another: only the bytes the frames take, so a kept clip costs
// what its frames compress to. The palette of the animated picture is chosen over these same
// 65,536 colours.
struct FrameStore {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<StoredFrame> frames;  // oldest first
};

// A recorded clip: the frames of a store that no longer records, oldest first. Copies share
// the store.
class Clip {
public:
    Clip() = default;
    explicit Clip(std::shared_ptr<const FrameStore> store);

    bool Empty() const { return FrameCount() == 0; }
    int FrameCount() const { return store_ ? static_cast<int>(store_->frames.size()) : 0; }
    int Width() const { return store_ ? store_->width : 0; }
    int Height() const { return store_ ? store_->height : 0; }
    // Decodes frame i into `out`, Width() x Height() pixels, top row first.
    void Decode(int i, std::uint16_t* out) const;
    double Time(int i) const;
    // The coded frames' bytes: what the clip keeps in memory.
    std::size_t Bytes() const { return store_ ? store_->bytes.size() : 0; }
    // How long frame i shows, in hundredths of a second: rounded so that the delays add up to
    // the clip's real length (1/30 s frames show 3, 3, 4, ...); the last frame shows as long as
    // the average frame. Never less than 2: players treat shorter delays as slow ones.
    int DelayCentiseconds(int i) const;
    double Seconds() const;  // from the first frame to the end of the last

private:
    std::shared_ptr<const FrameStore> store_;
};

// RGB565 -> RGBA bytes, the low bits filled from the high ones so that white stays white.
inline void Unpack565(std::uint16_t p, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    unsigned r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
    r = static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2));
    g = static_cast<std::uint8_t>((g6 << 2) | (g6 >> 4));
    b = static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2));
}

}  // namespace sharing
