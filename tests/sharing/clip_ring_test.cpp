// The ring of recorded frames: the newest frames kept in order however often it wraps, by its
// index or by its pool's bytes; the pool's budget kept with frames that do not compress; frames
// shrunk from any view size; and a clip that keeps copies of just its own frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sharing/clip_ring.h"

namespace {

using sharing::ClipRing;

// A frame whose every pixel carries its number: red and green hold the low and high bits,
// which survive the 5-6-5 packing as the top bits of each channel. Noisy frames carry it in
// their first pixel only, the rest does not compress.
std::vector<std::uint32_t> NumberedFrame(int width, int height, int number, bool noisy = false) {
    std::uint32_t r = static_cast<std::uint32_t>(number & 31) << 3, g = static_cast<std::uint32_t>((number >> 5) & 63) << 2;
    std::vector<std::uint32_t> frame(static_cast<size_t>(width) * height, 0xFF000000u | (g << 8) | r);
    std::uint32_t seed = 77u + static_cast<std::uint32_t>(number);
    if (noisy)
        for (size_t i = 2 * static_cast<size_t>(width); i < frame.size(); ++i) frame[i] = seed = seed * 1664525u + 1013904223u;
    return frame;
}

int NumberOf(std::uint16_t p) { return (p >> 11) | (((p >> 5) & 63) << 5); }

template <typename Frames>
std::vector<std::uint16_t> Decoded(const Frames& frames, int i, int width, int height) {
    std::vector<std::uint16_t> pixels(static_cast<size_t>(width) * height);
    frames.Decode(i, pixels.data());
    return pixels;
}

// Kept by the index (frames that code small), or by the pool (frames of every size, the pool a
// few frames large): always the newest, in order, with their times, the pool never overrun.
TEST(ClipRingTest, KeepsTheNewestFramesInOrderAcrossWrapAround) {
    struct Case {
        int capacity;
        size_t poolBytes;
        int noisyEvery;  // 0: none
        int fewestKept;
    };
    for (Case c : {Case{7, 1u << 16, 0, 7}, Case{64, 0, 3, 2}, Case{64, 5000, 2, 2}, Case{64, 0, 1, 2}}) {
        ClipRing ring(4, 8, c.capacity, c.poolBytes);
        for (int pushed = 1; pushed <= 200; ++pushed) {
            bool noisy = c.noisyEvery && pushed % c.noisyEvery == 0;
            auto frame = NumberedFrame(8, 16, pushed - 1, noisy);
            ring.Push(frame.data(), 8, 16, 8, pushed * 0.1);
            ASSERT_LE(ring.Count(), std::min(pushed, c.capacity));
            ASSERT_GE(ring.Count(), std::min(pushed, c.fewestKept)) << "pool " << c.poolBytes << " after " << pushed;
            EXPECT_EQ(ring.Pushed(), static_cast<std::uint64_t>(pushed));
            size_t held = 0;
            for (int i = 0; i < ring.Count(); ++i) {
                int number = pushed - ring.Count() + i;
                std::vector<std::uint16_t> pixels = Decoded(ring, i, 4, 8);
                EXPECT_EQ(NumberOf(pixels[0]), number) << "frame " << i << " after " << pushed;
                if (!(c.noisyEvery && (number + 1) % c.noisyEvery == 0)) {
                    EXPECT_EQ(NumberOf(pixels[31]), number);
                }
                EXPECT_DOUBLE_EQ(ring.Time(i), (number + 1) * 0.1);
                held += ring.FrameBytes(i);
            }
            EXPECT_LE(held, ring.PoolBytes());
        }
        if (!c.noisyEvery) {
            EXPECT_EQ(ring.Count(), c.capacity);
        }
    }
}

// Full-size frames of noise, which do not compress, between frames of play: each stays within
// the worst case, the pool is never overrun, two such frames always fit, and they come back
// exactly as shrunk.
TEST(ClipRingTest, ThePoolsBudgetHoldsWithFramesThatDoNotCompress) {
    constexpr int kW = 270, kH = 480;
    ClipRing ring(kW, kH, 180, 1u << 20);
    ClipRing plain(kW, kH, 1, 0);  // the same frame alone, as reference
    EXPECT_GE(ring.PoolBytes(), 1u << 20);
    EXPECT_LE(ring.MaxFrameBytes(), static_cast<size_t>(kW) * kH * 2 + kH * 4) << "near the raw frame";
    EXPECT_GE(ClipRing(kW, kH, 180, 0).PoolBytes(), 2 * ring.MaxFrameBytes()) << "room for two raw frames, whatever is asked";
    for (int n = 0; n < 24; ++n) {
        bool noisy = n % 4 != 3;
        auto frame = NumberedFrame(2 * kW, 2 * kH, n, noisy);
        ring.Push(frame.data(), 2 * kW, 2 * kH, 2 * kW, n / 30.0);
        size_t held = 0;
        for (int i = 0; i < ring.Count(); ++i) {
            ASSERT_LE(ring.FrameBytes(i), ring.MaxFrameBytes());
            held += ring.FrameBytes(i);
        }
        ASSERT_LE(held, ring.PoolBytes()) << "after " << n;
        ASSERT_GE(ring.Count(), std::min(n + 1, 2));
        if (noisy) {
            EXPECT_GT(ring.FrameBytes(ring.Count() - 1), static_cast<size_t>(kW) * kH * 2 * 9 / 10) << "noise";
        } else {
            EXPECT_LE(ring.FrameBytes(ring.Count() - 1), kH * 9u) << "one colour a row: three runs";
        }
        plain.Push(frame.data(), 2 * kW, 2 * kH, 2 * kW, 0);
        EXPECT_EQ(Decoded(ring, ring.Count() - 1, kW, kH), Decoded(plain, 0, kW, kH));
    }
    EXPECT_GE(ring.Count(), 3) << "a megabyte holds three raw frames and more";
}

// The clip is the frames from the asked-for sequence number on, or all that are kept when that
// frame has been overwritten; the ring starts empty afterwards.
TEST(ClipRingTest, TakeGivesTheFramesFromASequenceNumberOn) {
    struct Case {
        int pushed;
        std::uint64_t from;
        int firstNumber, frames;
    };
    for (Case c : {Case{5, 2, 2, 3}, Case{5, 0, 0, 5}, Case{12, 9, 9, 3}, Case{12, 3, 4, 8}, Case{12, 12, 0, 0}}) {
        ClipRing ring(2, 2, 8, 1024);
        for (int n = 0; n < c.pushed; ++n) {
            auto frame = NumberedFrame(4, 4, n);
            ring.Push(frame.data(), 4, 4, 4, n);
        }
        sharing::Clip clip = ring.Take(c.from);
        ASSERT_EQ(clip.FrameCount(), c.frames) << c.pushed << " from " << c.from;
        for (int i = 0; i < clip.FrameCount(); ++i) {
            EXPECT_EQ(NumberOf(Decoded(clip, i, 2, 2)[0]), c.firstNumber + i);
            EXPECT_DOUBLE_EQ(clip.Time(i), c.firstNumber + i);
        }
        EXPECT_EQ(ring.Count(), 0);
    }
}

// The clip keeps copies of just its own frames' bytes, not another pool: the ring records on
// over the bytes it came from and the clip still shows its frames.
TEST(ClipRingTest, AClipKeepsJustItsOwnFrames) {
    ClipRing ring(4, 8, 16, 1u << 16);
    for (int n = 0; n < 10; ++n) {
        auto frame = NumberedFrame(8, 16, n, n == 8);
        ring.Push(frame.data(), 8, 16, 8, n);
    }
    size_t lastFour = 0;
    for (int i = ring.Count() - 4; i < ring.Count(); ++i) lastFour += ring.FrameBytes(i);
    sharing::Clip shown = ring.Take(6);
    ASSERT_EQ(shown.FrameCount(), 4);
    EXPECT_EQ(shown.Bytes(), lastFour);
    for (int n = 20; n < 60; ++n) {
        auto frame = NumberedFrame(8, 16, n, true);
        ring.Push(frame.data(), 8, 16, 8, n);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(NumberOf(Decoded(shown, i, 4, 8)[31 * (i != 2)]), 6 + i);
}

// Any view size shrinks to the ring's frame; each pixel averages the 2x2 block at its place.
TEST(ClipRingTest, FramesOfEverySizeShrinkToTheRingsSize) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{450, 800}, std::pair{1080, 1920}}) {
        ClipRing ring(270, 480, 2, 0);
        // Columns of black and white: every 2x2 block holds both, half and half.
        std::vector<std::uint32_t> frame(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) frame[static_cast<size_t>(y) * w + x] = x % 2 ? 0xFFFFFFFFu : 0xFF000000u;
        ring.Push(frame.data(), w, h, w, 0);
        ASSERT_EQ(ring.Count(), 1);
        std::vector<std::uint16_t> pixels = Decoded(ring, 0, 270, 480);
        for (int i : {0, 135 * 270 + 100, 270 * 480 - 2}) {
            std::uint16_t p = pixels[static_cast<size_t>(i)];
            EXPECT_NEAR(p >> 11, 127 >> 3, 1) << w << "x" << h;           // red: half of 255
            EXPECT_NEAR((p >> 5) & 63, 127 >> 2, 1) << w << "x" << h;     // green
        }
    }
    // Noise through the quick path: each pixel is the truncated mean of its block, packed.
    ClipRing noisy(270, 480, 1, 0);
    std::vector<std::uint32_t> noise(540 * 960);
    std::uint32_t seed = 12345;
    for (auto& p : noise) p = seed = seed * 1664525u + 1013904223u;
    noisy.Push(noise.data(), 540, 960, 540, 0);
    std::vector<std::uint16_t> pixels = Decoded(noisy, 0, 270, 480);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 270; ++x) {
            auto at = [&](int dx, int dy) { return noise[static_cast<size_t>(2 * y + dy) * 540 + 2 * x + dx]; };
            unsigned sum[3] = {};
            for (int c = 0; c < 3; ++c)
                for (auto [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
                    sum[c] += (at(dx, dy) >> (8 * c)) & 0xFF;
            std::uint32_t mean = (sum[0] / 4) | ((sum[1] / 4) << 8) | ((sum[2] / 4) << 16);
            ASSERT_EQ(pixels[static_cast<size_t>(y) * 270 + x], sharing::Pack565(mean)) << x << "," << y;
        }
    // A frame the renderer already shrank to the ring's size: every pixel kept, only packed.
    ClipRing same(270, 480, 1, 0);
    same.Push(noise.data(), 270, 480, 270, 0);
    std::vector<std::uint16_t> kept = Decoded(same, 0, 270, 480);
    for (size_t i = 0; i < kept.size(); i += 97) ASSERT_EQ(kept[i], sharing::Pack565(noise[i])) << i;
    // Exact colours pass through the quick path unchanged but for the packing.
    ClipRing ring(2, 1, 1, 0);
    std::vector<std::uint32_t> red(8, 0xFF0000FFu);
    ring.Push(red.data(), 4, 2, 4, 0);
    EXPECT_EQ(Decoded(ring, 0, 2, 1)[0], 0xF800);
}

}  // namespace
