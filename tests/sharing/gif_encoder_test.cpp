// The animated picture of a clip, read back with giflib: every frame, the clip's size, delays
// that add up to its length, a loop for ever, and colours close to the clip's.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "sharing/clip.h"
#include "sharing/gif_encoder.h"
#include "sharing/clip_samples.h"

namespace {

struct Reader {
    const std::vector<std::uint8_t>* bytes;
    size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* r = static_cast<Reader*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(length), r->bytes->size() - r->at);
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

// The decoded file, closed on destruction.
struct Decoded {
    explicit Decoded(const std::vector<std::uint8_t>& bytes) : reader{&bytes} {
        int error = 0;
        gif = DGifOpen(&reader, ReadFromMemory, &error);
        if (gif && DGifSlurp(gif) != GIF_OK) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
    }
    ~Decoded() {
        int error = 0;
        if (gif) DGifCloseFile(gif, &error);
    }
    int Delay(int frame) const {
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, frame, &control);
        return control.DelayTime;
    }
    bool LoopsForEver() const {
        const SavedImage& first = gif->SavedImages[0];
        for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
            const ExtensionBlock& b = first.ExtensionBlocks[i];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 && std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock& count = first.ExtensionBlocks[i + 1];
                return count.ByteCount == 3 && count.Bytes[1] == 0 && count.Bytes[2] == 0;
            }
        }
        return false;
    }
    // Frame `upTo` as a viewer shows it: each frame's rectangle laid over the ones before.
    std::vector<std::uint8_t> Composite(int upTo) const {
        std::vector<std::uint8_t> rgb(static_cast<size_t>(gif->SWidth) * gif->SHeight * 3, 0);
        for (int f = 0; f <= upTo; ++f) {
            const SavedImage& im = gif->SavedImages[f];
            const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, f, &control);
            for (int y = 0; y < im.ImageDesc.Height; ++y)
                for (int x = 0; x < im.ImageDesc.Width; ++x) {
                    int index = im.RasterBits[y * im.ImageDesc.Width + x];
                    if (index == control.TransparentColor) continue;  // the frame before shows through
                    const GifColorType& c = map->Colors[index];
                    std::uint8_t* p = &rgb[(static_cast<size_t>(y + im.ImageDesc.Top) * gif->SWidth + x + im.ImageDesc.Left) * 3];
                    p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue;
                }
        }
        return rgb;
    }

    Reader reader;
    GifFileType* gif = nullptr;
};

TEST(GifEncoderTest, AClipDecodesToItsFramesSizeAndDelays) {
    for (int frames : {1, 2, 45, 90}) {
        sharing::Clip clip = sharing_test::SampleClip(frames);
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(sharing::EncodeGif(clip, bytes, error)) << error;
        Decoded gif(bytes);
        ASSERT_NE(gif.gif, nullptr) << frames;
        EXPECT_EQ(gif.gif->ImageCount, frames);
        EXPECT_EQ(gif.gif->SWidth, sharing::kClipWidth);
        EXPECT_EQ(gif.gif->SHeight, sharing::kClipHeight);
        EXPECT_TRUE(gif.LoopsForEver());
        int total = 0;
        for (int f = 0; f < frames; ++f) {
            int delay = gif.Delay(f);
            EXPECT_TRUE(delay == 3 || delay == 4) << "frame " << f << " of " << frames << ": " << delay;
            total += delay;
        }
        // 30 frames a second: the delays add up to the clip's length, to the hundredth.
        EXPECT_NEAR(total, frames * 100.0 / 30, 0.5) << frames;
    }
}

// Every frame as a viewer composes it stays close to the clip, the ball included; frames after
// the first store only the rectangle around what moved.
TEST(GifEncoderTest, FramesLookLikeTheClipAndStoreOnlyWhatChanged) {
    sharing::Clip clip = sharing_test::SampleClip(12);
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(sharing::EncodeGif(clip, bytes, error)) << error;
    Decoded gif(bytes);
    ASSERT_NE(gif.gif, nullptr);
    std::vector<std::uint16_t> frame(static_cast<size_t>(clip.Width()) * clip.Height());
    for (int f : {0, 5, 11}) {
        std::vector<std::uint8_t> shown = gif.Composite(f);
        clip.Decode(f, frame.data());
        double error = 0;
        int worst = 0;
        for (size_t i = 0; i < static_cast<size_t>(clip.Width()) * clip.Height(); ++i) {
            std::uint8_t r, g, b;
            sharing::Unpack565(frame[i], r, g, b);
            int d = std::abs(r - shown[3 * i]) + std::abs(g - shown[3 * i + 1]) + std::abs(b - shown[3 * i + 2]);
            error += d;
            worst = std::max(worst, d);
        }
        EXPECT_LT(error / (clip.Width() * clip.Height()), 6.0) << "frame " << f;
        EXPECT_LT(worst, 60) << "frame " << f;
    }
    for (int f = 1; f < 12; ++f) {
        const GifImageDesc& d = gif.gif->SavedImages[f].ImageDesc;
        EXPECT_LT(d.Width * d.Height, 40 * 40) << "frame " << f << " holds only the ball's move";
    }
}

// Spread over frames of the game, the encoder gives the same file as in one go.
TEST(GifEncoderTest, StepByStepGivesTheSameFile) {
    sharing::Clip clip = sharing_test::SampleClip(20);
    std::vector<std::uint8_t> whole;
    std::string error;
    ASSERT_TRUE(sharing::EncodeGif(clip, whole, error));
    sharing::GifEncoder encoder;
    ASSERT_TRUE(encoder.Begin(clip, error));
    int steps = 0;
    while (!encoder.Done()) {
        ASSERT_TRUE(encoder.Step(0, error)) << error;  // one frame a step
        ++steps;
    }
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(encoder.Bytes(), whole);
    EXPECT_FALSE(encoder.Begin(sharing::Clip{}, error)) << "an empty clip is refused";
}

}  // namespace
