#pragma once
#include <cstddef>
#include <cstdint>

namespace sharing {

// Recorded frames are kept run-length coded, each frame on its own so that any one decodes
// without the others. A row is a list of pieces, each led by a byte: 0x80 | (n - 1) repeats the
// RGB565 pixel that follows n times, n - 1 alone leads n literal pixels (n up to 128). The sky's
// bands and the flat-shaded ground and tiles give long runs; a row that does not compress grows
// by at most one byte in 128 pixels, plus one.
inline constexpr std::size_t MaxEncodedRowBytes(int width) {
    return 2 * static_cast<std::size_t>(width) + static_cast<std::size_t>(width) / 128 + 1;
}

// Writes one row of `width` pixels to `out`, which has room for MaxEncodedRowBytes(width);
// returns the bytes written.
std::size_t EncodeRow(const std::uint16_t* row, int width, std::uint8_t* out);

// Decodes `bytes` into `pixels` pixels; false (the rest left black) when the bytes end early or
// run past the frame.
bool DecodeFrame(const std::uint8_t* bytes, std::size_t size, std::uint16_t* out, std::size_t pixels);

}  // namespace sharing
