#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sharing/clip.h"

struct GifFileType;

namespace sharing {

// Palette entry 255 is kept for pixels that stay as the frame before left them.
inline constexpr int kMaxColors = 255;
inline constexpr std::uint8_t kSeeThrough = 255;

// The palette of an animated picture: up to 255 colours chosen by median cut over the colours
// of a sample of the clip's frames, and a table from each RGB565 colour to its nearest entry,
// filled as colours are met.
class ClipPalette {
public:
    void Choose(const Clip& clip);
    int Size() const { return static_cast<int>(colors_.size() / 3); }
    const std::vector<std::uint8_t>& Colors() const { return colors_; }  // r, g, b per entry
    std::uint8_t IndexOf(std::uint16_t color565);

private:
    std::vector<std::uint8_t> colors_;
    std::vector<std::int16_t> nearest_;  // 65,536 entries, -1 until looked up
};

// Writes a clip as a looping GIF in memory, frame by frame, so that a caller on the frame loop
// can spread the work over several frames: Begin, then Step until Done. Each frame after the
// first stores only the rectangle that changed, what stayed in it see-through.
class GifEncoder {
public:
    GifEncoder() = default;
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // Chooses the palette and writes the header; false with the reason.
    bool Begin(const Clip& clip, std::string& error);
    // Encodes frames for about `budgetSeconds` (at least one); false with the reason on a fault.
    bool Step(double budgetSeconds, std::string& error);
    bool Done() const { return done_; }
    float Progress() const { return clip_.FrameCount() ? static_cast<float>(next_) / clip_.FrameCount() : 1.0f; }
    // The whole file once Done.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    bool EncodeFrame(int i, std::string& error);
    bool Close(std::string& error);
    void Abandon();

    Clip clip_;
    ClipPalette palette_;
    GifFileType* gif_ = nullptr;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint16_t> frame_;  // the frame being encoded, decoded from the clip
    std::vector<std::uint8_t> indices_, previous_, line_;
    int next_ = 0;
    bool done_ = false;
};

// The whole clip at once; false with the reason.
bool EncodeGif(const Clip& clip, std::vector<std::uint8_t>& gif, std::string& error);

}  // namespace sharing
