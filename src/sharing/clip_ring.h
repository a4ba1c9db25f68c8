#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sharing/clip.h"

namespace sharing {

// The last frames of play, shrunk and run-length coded as they come into one byte pool of fixed
// size used as a ring, with a small fixed index of where each frame lies: once the pool exists,
// recording a frame allocates nothing, and the newest frame goes over the oldest ones, as many
// as it needs room for or once the index is full. The pool is made on the first frame (a game
// drawn by nobody keeps none) and stays for the next game; Take copies the clip's own frames out.
class ClipRing {
public:
    // The pool holds at least two frames that do not compress, whatever `poolBytes` says.
    ClipRing(int frameWidth, int frameHeight, int capacity, std::size_t poolBytes);

    // Shrinks an RGBA frame (memory order, `pitch` pixels a row) and codes it into the pool.
    // Any size works; exactly twice the ring's frame size takes the quick 2x2 average.
    void Push(const std::uint32_t* rgba, int width, int height, int pitch, double time);

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    int FrameWidth() const { return width_; }
    int FrameHeight() const { return height_; }
    // Frames pushed since the ring was made: the sequence number the next frame gets.
    std::uint64_t Pushed() const { return pushed_; }
    // Decodes frame i (0 = the oldest kept) into `out`, FrameWidth() x FrameHeight() pixels.
    void Decode(int i, std::uint16_t* out) const;
    double Time(int i) const;                 // seconds of play when frame i was drawn
    std::size_t FrameBytes(int i) const;      // what frame i takes in the pool
    std::size_t PoolBytes() const { return poolBytes_; }
    // The most a frame can take: every row coded as literal pixels.
    std::size_t MaxFrameBytes() const;

    // The frames kept from sequence number `from` on (all of them, when `from` is older than the
    // oldest kept) as a clip with a store of its own, just their bytes; the ring starts again empty.
    Clip Take(std::uint64_t from);
    void Clear();
    // Makes the pool now rather than on the first frame.
    void Reserve();
    // Lets the pool's memory go (no frames are kept); the next frame makes it again.
    void Release();

private:
    const StoredFrame& Entry(int i) const { return index_[static_cast<size_t>((first_ + i) % capacity_)]; }
    void DropOldest();
    // Makes room for bytes [start, end) of the pool: the oldest frames lying there go.
    void MakeRoom(std::size_t start, std::size_t end);
    void ShrinkRow(const std::uint32_t* rgba, int width, int height, int pitch, int y, std::uint16_t* out);

    int width_, height_, capacity_;
    std::size_t poolBytes_;
    std::vector<std::uint8_t> pool_;
    std::vector<StoredFrame> index_;  // capacity_ entries, a ring from first_
    std::vector<std::uint16_t> row_;  // one shrunk row, before it is coded
    int first_ = 0;
    int count_ = 0;
    std::size_t cursor_ = 0;          // where the next frame's bytes go
    std::uint64_t pushed_ = 0;
    std::vector<int> columns_;        // source column of each frame column, for other sizes
    int columnsFor_ = 0;
};

// One RGBA pixel (memory order) as RGB565.
inline std::uint16_t Pack565(std::uint32_t p) {
    return static_cast<std::uint16_t>(((p & 0xF8) << 8) | ((p >> 5) & 0x07E0) | ((p >> 19) & 0x1F));
}

}  // namespace sharing
