#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "sharing/clip.h"

namespace sharing {

// The last frames of play, shrunk and packed as they come, in a ring of fixed size: once its
// store exists, recording a frame allocates nothing and the newest frame goes over the oldest.
// The store is made on the first frame (a game drawn by nobody keeps none) and handed whole to
// the clip Take makes; the ring takes it back for the next game once that clip is let go.
class ClipRing {
public:
    ClipRing(int frameWidth, int frameHeight, int capacity);

    // Shrinks an RGBA frame (memory order, `pitch` pixels a row) into the next slot. Any size
    // works; exactly twice the ring's frame size takes the quick 2x2 average.
    void Push(const std::uint32_t* rgba, int width, int height, int pitch, double time);

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    int FrameWidth() const { return width_; }
    int FrameHeight() const { return height_; }
    // Frames pushed since the ring was made: the sequence number the next frame gets.
    std::uint64_t Pushed() const { return pushed_; }
    const std::uint16_t* Frame(int i) const;  // 0 = the oldest kept
    double Time(int i) const;                 // seconds of play when frame i was drawn

    // The frames kept from sequence number `from` on (all of them, when `from` is older than the
    // oldest kept) as a clip, which keeps the store; the ring starts again empty.
    Clip Take(std::uint64_t from);
    void Clear();
    // Makes the store now rather than on the first frame.
    void Reserve();

private:
    int Slot(int i) const { return (head_ + capacity_ - count_ + i) % capacity_; }
    void ShrinkGeneral(const std::uint32_t* rgba, int width, int height, int pitch, std::uint16_t* out);

    int width_, height_, capacity_;
    std::shared_ptr<FrameStore> store_;
    std::shared_ptr<FrameStore> lent_;  // the store the latest clip holds
    int head_ = 0;                      // the slot the next frame goes to
    int count_ = 0;
    std::uint64_t pushed_ = 0;
    std::vector<int> columns_;          // source column of each frame column, for other sizes
    int columnsFor_ = 0;
};

// One RGBA pixel (memory order) as RGB565.
inline std::uint16_t Pack565(std::uint32_t p) {
    return static_cast<std::uint16_t>(((p & 0xF8) << 8) | ((p >> 5) & 0x07E0) | ((p >> 19) & 0x1F));
}

}  // namespace sharing
