#pragma once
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

// Frames of one size, packed as RGB565 (SDL_PIXELFORMAT_RGB565): a 270x480 frame takes 253 KiB
// instead of 506, which is what lets a whole shot stay in memory. The palette of the animated
// picture is chosen over these same 65,536 colours.
struct FrameStore {
    FrameStore(int frameWidth, int frameHeight, int frameCapacity);
    int width, height, capacity;
    std::vector<std::uint16_t> pixels;  // capacity frames, one after the other
    std::vector<double> times;          // when each slot was drawn, seconds of play

    std::uint16_t* Slot(int slot) { return pixels.data() + static_cast<size_t>(slot) * width * height; }
    const std::uint16_t* Slot(int slot) const { return pixels.data() + static_cast<size_t>(slot) * width * height; }
};

// A recorded clip: `count` frames of a store that no longer records, oldest first, starting at
// slot `first` and going round the store's end.
class Clip {
public:
    Clip() = default;
    Clip(std::shared_ptr<const FrameStore> store, int first, int count);

    bool Empty() const { return count_ == 0; }
    int FrameCount() const { return count_; }
    int Width() const { return store_ ? store_->width : 0; }
    int Height() const { return store_ ? store_->height : 0; }
    const std::uint16_t* Frame(int i) const;
    double Time(int i) const;
    // How long frame i shows, in hundredths of a second: rounded so that the delays add up to
    // the clip's real length (1/30 s frames show 3, 3, 4, ...); the last frame shows as long as
    // the average frame. Never less than 2: players treat shorter delays as slow ones.
    int DelayCentiseconds(int i) const;
    double Seconds() const;  // from the first frame to the end of the last

private:
    std::shared_ptr<const FrameStore> store_;
    int first_ = 0, count_ = 0;
};

// RGB565 -> RGBA bytes, the low bits filled from the high ones so that white stays white.
inline void Unpack565(std::uint16_t p, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    unsigned r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
    r = static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2));
    g = static_cast<std::uint8_t>((g6 << 2) | (g6 >> 4));
    b = static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2));
}

}  // namespace sharing
