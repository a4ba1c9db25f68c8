// The ring of recorded frames: the newest frames kept in order however often it wraps, frames
// shrunk from any view size, and the store handed to a clip and taken back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sharing/clip_ring.h"

namespace {

using sharing::ClipRing;

// A frame whose every pixel carries its number: red and green hold the low and high bits,
// which survive the 5-6-5 packing as the top bits of each channel.
std::vector<std::uint32_t> NumberedFrame(int width, int height, int number) {
    std::uint32_t r = static_cast<std::uint32_t>(number & 31) << 3, g = static_cast<std::uint32_t>((number >> 5) & 63) << 2;
    return std::vector<std::uint32_t>(static_cast<size_t>(width) * height, 0xFF000000u | (g << 8) | r);
}

int NumberOf(std::uint16_t p) { return (p >> 11) | (((p >> 5) & 63) << 5); }

TEST(ClipRingTest, KeepsTheNewestFramesInOrderAcrossWrapAround) {
    constexpr int kCapacity = 7;
    ClipRing ring(4, 2, kCapacity);
    for (int pushed = 1; pushed <= 3 * kCapacity + 3; ++pushed) {
        auto frame = NumberedFrame(8, 4, pushed - 1);
        ring.Push(frame.data(), 8, 4, 8, pushed * 0.1);
        int kept = std::min(pushed, kCapacity);
        ASSERT_EQ(ring.Count(), kept);
        EXPECT_EQ(ring.Pushed(), static_cast<std::uint64_t>(pushed));
        for (int i = 0; i < kept; ++i) {
            int number = pushed - kept + i;
            EXPECT_EQ(NumberOf(ring.Frame(i)[0]), number) << "frame " << i << " after " << pushed;
            EXPECT_EQ(NumberOf(ring.Frame(i)[7]), number);
            EXPECT_DOUBLE_EQ(ring.Time(i), (number + 1) * 0.1);
        }
    }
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
        ClipRing ring(2, 2, 8);
        for (int n = 0; n < c.pushed; ++n) {
            auto frame = NumberedFrame(4, 4, n);
            ring.Push(frame.data(), 4, 4, 4, n);
        }
        sharing::Clip clip = ring.Take(c.from);
        ASSERT_EQ(clip.FrameCount(), c.frames) << c.pushed << " from " << c.from;
        for (int i = 0; i < clip.FrameCount(); ++i) EXPECT_EQ(NumberOf(clip.Frame(i)[0]), c.firstNumber + i);
        EXPECT_EQ(ring.Count(), 0);
    }
}

// A store comes back to the ring once nobody holds the clip made of it; a clip still shown keeps
// its frames while the ring records into a store of its own.
TEST(ClipRingTest, TheStoreComesBackOnceTheClipIsLetGo) {
    ClipRing ring(2, 2, 4);
    auto one = NumberedFrame(4, 4, 1), two = NumberedFrame(4, 4, 2);
    ring.Push(one.data(), 4, 4, 4, 0);
    const std::uint16_t* firstStore = ring.Frame(0);
    const std::uint16_t* secondStore = nullptr;
    {
        sharing::Clip shown = ring.Take(0);
        ring.Push(two.data(), 4, 4, 4, 1);
        secondStore = ring.Frame(0);
        EXPECT_NE(secondStore, firstStore) << "the shown clip's store is not written";
        EXPECT_EQ(NumberOf(shown.Frame(0)[0]), 1);
        ring.Take(0);  // a clip nobody keeps
    }
    ring.Push(one.data(), 4, 4, 4, 2);
    EXPECT_EQ(ring.Frame(0), secondStore) << "taken back, not made anew";
    EXPECT_EQ(NumberOf(ring.Frame(0)[0]), 1);
}

// Any view size shrinks to the ring's frame; each pixel averages the 2x2 block at its place.
TEST(ClipRingTest, FramesOfEverySizeShrinkToTheRingsSize) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{450, 800}, std::pair{1080, 1920}, std::pair{270, 480}}) {
        ClipRing ring(270, 480, 2);
        // Columns of black and white: every 2x2 block holds both, half and half.
        std::vector<std::uint32_t> frame(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) frame[static_cast<size_t>(y) * w + x] = x % 2 ? 0xFFFFFFFFu : 0xFF000000u;
        ring.Push(frame.data(), w, h, w, 0);
        ASSERT_EQ(ring.Count(), 1);
        for (int i : {0, 135 * 270 + 100, 270 * 480 - 2}) {
            std::uint16_t p = ring.Frame(0)[i];
            EXPECT_NEAR(p >> 11, 127 >> 3, 1) << w << "x" << h;           // red: half of 255
            EXPECT_NEAR((p >> 5) & 63, 127 >> 2, 1) << w << "x" << h;     // green
        }
    }
    // Noise through the quick path: each pixel is the truncated mean of its block, packed.
    ClipRing noisy(270, 480, 1);
    std::vector<std::uint32_t> noise(540 * 960);
    std::uint32_t seed = 12345;
    for (auto& p : noise) p = seed = seed * 1664525u + 1013904223u;
    noisy.Push(noise.data(), 540, 960, 540, 0);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 270; ++x) {
            auto at = [&](int dx, int dy) { return noise[static_cast<size_t>(2 * y + dy) * 540 + 2 * x + dx]; };
            unsigned sum[3] = {};
            for (int c = 0; c < 3; ++c)
                for (auto [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
                    sum[c] += (at(dx, dy) >> (8 * c)) & 0xFF;
            std::uint32_t mean = (sum[0] / 4) | ((sum[1] / 4) << 8) | ((sum[2] / 4) << 16);
            ASSERT_EQ(noisy.Frame(0)[y * 270 + x], sharing::Pack565(mean)) << x << "," << y;
        }
    // Exact colours pass through the quick path unchanged but for the packing.
    ClipRing ring(2, 1, 1);
    std::vector<std::uint32_t> red(8, 0xFF0000FFu);
    ring.Push(red.data(), 4, 2, 4, 0);
    EXPECT_EQ(ring.Frame(0)[0], 0xF800);
}

}  // namespace
