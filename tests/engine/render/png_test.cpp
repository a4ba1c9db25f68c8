// PNG encoding: every picture reads back pixel for pixel, whatever its size, the padding of its
// rows, and whichever of PNG's row filters suits each row.
#include "engine/render/png.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <vector>

namespace {

TEST(PngTest, PicturesOfEverySizeAndRowPaddingReadBackExactly) {
    struct Case {
        int width, height, padding;  // padding: pixels of slack after each row
    };
    for (const Case c : {Case{1, 1, 0}, Case{3, 2, 1}, Case{17, 5, 3}, Case{64, 48, 0}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " +" + std::to_string(c.padding));
        const int pitch = (c.width + c.padding) * 4;
        std::vector<std::uint8_t> rgba(static_cast<size_t>(pitch) * c.height, 0xEE);
        std::uint32_t noise = 12345;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                noise = noise * 1103515245u + 12345u;
                std::uint8_t* p = &rgba[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4];
                // Smooth ramps (suited to the predicting filters), flat rows and noise.
                p[0] = static_cast<std::uint8_t>(x * 7 + y * 3);
                p[1] = static_cast<std::uint8_t>(y % 3 == 0 ? 90 : x * 13);
                p[2] = static_cast<std::uint8_t>(noise >> 24);
                p[3] = static_cast<std::uint8_t>(255 - y * 5);
            }
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(engine::EncodePng(rgba.data(), c.width, c.height, pitch, png));
        int w = 0, h = 0, channels = 0;
        unsigned char* back = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
        ASSERT_NE(back, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width * 4; ++x)
                wrong += back[static_cast<size_t>(y) * c.width * 4 + x] != rgba[static_cast<size_t>(y) * pitch + x];
        EXPECT_EQ(wrong, 0);
        stbi_image_free(back);
    }
    std::vector<std::uint8_t> png;
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(engine::EncodePng(pixel, 0, 1, 4, png)) << "no picture";
    EXPECT_FALSE(engine::EncodePng(pixel, 2, 1, 4, png)) << "rows shorter than the width";
}

}  // namespace
