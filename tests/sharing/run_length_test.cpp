// The run-length code of recorded frames: rows of every shape come back exactly, no row takes
// more than its stated bound, and bytes cut short or run past the frame are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sharing/run_length.h"

namespace {

std::vector<std::uint16_t> Row(int width, int kind) {
    std::vector<std::uint16_t> row(static_cast<size_t>(width));
    std::uint32_t seed = 99u + static_cast<std::uint32_t>(kind);
    for (int x = 0; x < width; ++x) {
        switch (kind) {
            case 0: row[x] = 0x1234; break;                                  // one colour
            case 1: row[x] = static_cast<std::uint16_t>(x); break;           // no two alike
            case 2: row[x] = static_cast<std::uint16_t>(x / 2); break;       // pairs
            case 3: row[x] = static_cast<std::uint16_t>(x % 3 ? 7 : x); break;  // a literal, a pair, ...
            case 4: row[x] = static_cast<std::uint16_t>(x < 129 ? 5 : x); break;  // a run past 128, then literals
            default: row[x] = static_cast<std::uint16_t>((seed = seed * 1664525u + 1013904223u) >> 20); break;  // noise
        }
    }
    return row;
}

TEST(RunLengthTest, RowsComeBackExactlyWithinTheirBound) {
    for (int width : {1, 2, 3, 127, 128, 129, 257, 270, 540})
        for (int kind = 0; kind <= 5; ++kind) {
            std::vector<std::uint16_t> row = Row(width, kind);
            std::vector<std::uint8_t> coded(sharing::MaxEncodedRowBytes(width) + 16, 0xEE);
            size_t size = sharing::EncodeRow(row.data(), width, coded.data());
            EXPECT_LE(size, sharing::MaxEncodedRowBytes(width)) << width << " kind " << kind;
            EXPECT_EQ(coded[size], 0xEE) << "nothing written past the row";
            std::vector<std::uint16_t> back(static_cast<size_t>(width), 0xFFFF);
            ASSERT_TRUE(sharing::DecodeFrame(coded.data(), size, back.data(), back.size())) << width << " kind " << kind;
            EXPECT_EQ(back, row) << width << " kind " << kind;
            if (kind == 0) {
                EXPECT_LE(size, 3u * ((width + 127) / 128)) << "one colour: a run per 128 pixels";
            }
        }
}

// A frame is its rows one after another; bytes cut short, or more than the frame holds, are
// refused with the frame left whole in size (black where nothing came).
TEST(RunLengthTest, BrokenBytesAreRefusedWithoutOverrun) {
    const int width = 270, rows = 3;
    std::vector<std::uint16_t> frame;
    std::vector<std::uint8_t> coded(rows * sharing::MaxEncodedRowBytes(width));
    size_t size = 0;
    for (int y = 0; y < rows; ++y) {
        std::vector<std::uint16_t> row = Row(width, 3 + y);
        frame.insert(frame.end(), row.begin(), row.end());
        size += sharing::EncodeRow(row.data(), width, coded.data() + size);
    }
    std::vector<std::uint16_t> out(frame.size());
    ASSERT_TRUE(sharing::DecodeFrame(coded.data(), size, out.data(), out.size()));
    EXPECT_EQ(out, frame);
    EXPECT_FALSE(sharing::DecodeFrame(coded.data(), size - 1, out.data(), out.size())) << "cut short";
    EXPECT_EQ(out.back(), 0) << "the missing pixels are black";
    std::vector<std::uint16_t> smaller(frame.size() - width);
    EXPECT_FALSE(sharing::DecodeFrame(coded.data(), size, smaller.data(), smaller.size())) << "more than the frame holds";
}

}  // namespace
