#include "sharing/run_length.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sharing {

namespace {

constexpr int kLongestPiece = 128;
constexpr std::uint8_t kRunBit = 0x80;

// How many pixels from row[i] on have its colour, at most `limit`.
inline int RunFrom(const std::uint16_t* row, int i, int limit) {
    const std::uint16_t v = row[i];
    int n = 1;
#if defined(__SSE2__)
    // Eight pixels a step: the sky and the ground are mostly long runs.
    const __m128i same = _mm_set1_epi16(static_cast<short>(v));
    for (; n + 8 <= limit; n += 8) {
        __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + n));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(next, same)));
        if (mask != 0xFFFF) return n + __builtin_ctz(~mask) / 2;
    }
#endif
    while (n < limit && row[i + n] == v) ++n;
    return n;
}

// How many literal pixels from row[i] on: up to where two equal ones start a run, at most
// `limit`; `width` is the row's.
inline int LiteralFrom(const std::uint16_t* row, int i, int limit, int width) {
    int n = 1;
#if defined(__SSE2__)
    for (; n + 8 <= limit && i + n + 9 <= width; n += 8) {
        __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + n));
        __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + n + 1));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(here, after)));
        if (mask) return n + __builtin_ctz(mask) / 2;
    }
#endif
    while (n < limit && !(i + n + 1 < width && row[i + n] == row[i + n + 1])) ++n;
    return n;
}

}  // namespace

std::size_t EncodeRow(const std::uint16_t* row, int width, std::uint8_t* out) {
    std::uint8_t* o = out;
    int i = 0;
    while (i < width) {
        const std::uint16_t v = row[i];
        const int limit = std::min(kLongestPiece, width - i);
        const int run = RunFrom(row, i, limit);
        if (run >= 2) {
            *o++ = static_cast<std::uint8_t>(kRunBit | (run - 1));
            std::memcpy(o, &v, 2);
            o += 2;
            i += run;
            continue;
        }
        // Literal pixels up to where two equal ones start a run: each literal piece but the last
        // of a row, or one cut at 128, is followed by a run that saves the byte its lead costs.
        const int n = LiteralFrom(row, i, limit, width);
        *o++ = static_cast<std::uint8_t>(n - 1);
        std::memcpy(o, row + i, 2 * static_cast<std::size_t>(n));
        o += 2 * n;
        i += n;
    }
    return static_cast<std::size_t>(o - out);
}

bool DecodeFrame(const std::uint8_t* bytes, std::size_t size, std::uint16_t* out, std::size_t pixels) {
    const std::uint8_t* end = bytes + size;
    std::size_t p = 0;
    while (bytes < end) {
        const std::uint8_t lead = *bytes++;
        const std::size_t n = (lead & ~kRunBit) + 1u;
        const std::size_t length = lead & kRunBit ? 2 : 2 * n;
        if (static_cast<std::size_t>(end - bytes) < length || n > pixels - p) break;
        if (lead & kRunBit) {
            std::uint16_t v;
            std::memcpy(&v, bytes, 2);
            std::fill_n(out + p, n, v);
        } else {
            std::memcpy(out + p, bytes, length);
        }
        bytes += length;
        p += n;
    }
    const bool whole = bytes == end && p == pixels;
    if (!whole) std::fill(out + p, out + pixels, std::uint16_t{0});
    return whole;
}

}  // namespace sharing
