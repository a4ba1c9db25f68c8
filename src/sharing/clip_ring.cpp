#include "sharing/clip_ring.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "sharing/run_length.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sharing {

namespace {

// The average of four RGBA pixels (memory order: red in the low byte) as RGB565. Red and blue
// are summed side by side in one word, green in another: no channel overflows its gap.
inline std::uint16_t Average565(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    std::uint32_t rb = ((a & 0x00FF00FF) + (b & 0x00FF00FF) + (c & 0x00FF00FF) + (d & 0x00FF00FF)) >> 2;
    std::uint32_t g = ((a & 0x0000FF00) + (b & 0x0000FF00) + (c & 0x0000FF00) + (d & 0x0000FF00)) >> 2;
    return static_cast<std::uint16_t>(((rb & 0xF8) << 8) | ((g >> 5) & 0x07E0) | ((rb >> 19) & 0x1F));
}

// One row of the clip from two rows of a frame twice its size.
void HalveRow(const std::uint32_t* top, const std::uint32_t* bottom, std::uint16_t* out, int width) {
    int x = 0;
#if defined(__SSE2__)
    // Eight pixels at a time: the 2x2 sums in 16-bit lanes, then the 5-6-5 packing in 32-bit
    // ones. The same sums and truncation as the plain loop, so both give the same pixels.
    const __m128i zero = _mm_setzero_si128();
    auto four = [&zero](const std::uint32_t* t, const std::uint32_t* b) {  // 4 averaged RGBA pixels
        __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 4));
        __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4));
        __m128i s0 = _mm_add_epi16(_mm_unpacklo_epi8(t0, zero), _mm_unpacklo_epi8(b0, zero));
        __m128i s1 = _mm_add_epi16(_mm_unpackhi_epi8(t0, zero), _mm_unpackhi_epi8(b0, zero));
        __m128i s2 = _mm_add_epi16(_mm_unpacklo_epi8(t1, zero), _mm_unpacklo_epi8(b1, zero));
        __m128i s3 = _mm_add_epi16(_mm_unpackhi_epi8(t1, zero), _mm_unpackhi_epi8(b1, zero));
        __m128i a01 = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(s0, s1), _mm_unpackhi_epi64(s0, s1)), 2);
        __m128i a23 = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(s2, s3), _mm_unpackhi_epi64(s2, s3)), 2);
        return _mm_packus_epi16(a01, a23);
    };
    auto pack = [](__m128i v) {  // 4 RGBA pixels -> 4 RGB565 values in 32-bit lanes
        __m128i r = _mm_slli_epi32(_mm_and_si128(v, _mm_set1_epi32(0xF8)), 8);
        __m128i g = _mm_and_si128(_mm_srli_epi32(v, 5), _mm_set1_epi32(0x07E0));
        __m128i b = _mm_and_si128(_mm_srli_epi32(v, 19), _mm_set1_epi32(0x1F));
        // Shifted into the signed range, so that the saturating pack keeps every value.
        return _mm_sub_epi32(_mm_or_si128(_mm_or_si128(r, g), b), _mm_set1_epi32(0x8000));
    };
    for (; x + 8 <= width; x += 8) {
        __m128i lo = pack(four(top + 2 * x, bottom + 2 * x));
        __m128i hi = pack(four(top + 2 * x + 8, bottom + 2 * x + 8));
        __m128i packed = _mm_add_epi16(_mm_packs_epi32(lo, hi), _mm_set1_epi16(static_cast<short>(0x8000)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), packed);
    }
#endif
    for (; x < width; ++x) out[x] = Average565(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
}

}  // namespace

ClipRing::ClipRing(int frameWidth, int frameHeight, int capacity, std::size_t poolBytes)
    : width_(std::max(frameWidth, 1)),
      height_(std::max(frameHeight, 1)),
      capacity_(std::max(capacity, 1)),
      poolBytes_(std::max(poolBytes, 2 * MaxFrameBytes())),
      index_(static_cast<size_t>(capacity_)),
      row_(static_cast<size_t>(width_)) {}

std::size_t ClipRing::MaxFrameBytes() const { return static_cast<size_t>(height_) * MaxEncodedRowBytes(width_); }

void ClipRing::Reserve() {
    if (pool_.empty()) pool_.resize(poolBytes_);
}

void ClipRing::Release() {
    Clear();
    std::vector<std::uint8_t>().swap(pool_);
}

void ClipRing::DropOldest() {
    first_ = (first_ + 1) % capacity_;
    --count_;
}

void ClipRing::MakeRoom(std::size_t start, std::size_t end) {
    // The frames from `start` on are the previous lap's, oldest first; those before it are newer.
    while (count_ > 0 && Entry(0).offset >= start && Entry(0).offset < end) DropOldest();
}

void ClipRing::Push(const std::uint32_t* rgba, int width, int height, int pitch, double time) {
    if (!rgba || width <= 0 || height <= 0) return;
    Reserve();
    if (count_ == capacity_) DropOldest();
    const size_t rowBytes = MaxEncodedRowBytes(width_);
    size_t start = cursor_, at = cursor_;
    for (int y = 0; y < height_; ++y) {
        if (at + rowBytes > pool_.size() && start > 0) {
            // The pool's end: the rest of the previous lap goes, and the frame starts again at the
            // front, where it fits whole (the pool holds two frames however they code).
            MakeRoom(start, pool_.size());
            start = at = 0;
            y = 0;
        }
        MakeRoom(start, at + rowBytes);
        ShrinkRow(rgba, width, height, pitch, y, row_.data());
        at += EncodeRow(row_.data(), width_, pool_.data() + at);
    }
    index_[static_cast<size_t>((first_ + count_) % capacity_)] = {static_cast<std::uint32_t>(start),
                                                                   static_cast<std::uint32_t>(at - start), time};
    ++count_;
    cursor_ = at;
    ++pushed_;
}

// One row of the ring's frame. Twice its size: the quick 2x2 average. Its own size: only the
// colours packed. Another size (a
// letterboxed desktop window): each frame pixel averages the 2x2 source pixels at its place;
// the column table is made again only when the width changes.
void ClipRing::ShrinkRow(const std::uint32_t* rgba, int width, int height, int pitch, int y, std::uint16_t* out) {
    if (width == 2 * width_ && height == 2 * height_) {
        const std::uint32_t* top = rgba + static_cast<size_t>(2 * y) * pitch;
        HalveRow(top, top + pitch, out, width_);
        return;
    }
    if (width == width_ && height == height_) {  // shrunk by the renderer already
        const std::uint32_t* row = rgba + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width_; ++x) out[x] = Pack565(row[x]);
        return;
    }
    if (columnsFor_ != width) {
        columns_.resize(static_cast<size_t>(width_));
        for (int x = 0; x < width_; ++x)
            columns_[static_cast<size_t>(x)] = std::min(static_cast<int>(static_cast<long>(x) * width / width_), width - 1);
        columnsFor_ = width;
    }
    int sy = std::min(static_cast<int>(static_cast<long>(y) * height / height_), height - 1);
    const std::uint32_t* top = rgba + static_cast<size_t>(sy) * pitch;
    const std::uint32_t* bottom = sy + 1 < height ? top + pitch : top;
    for (int x = 0; x < width_; ++x) {
        int sx = columns_[static_cast<size_t>(x)];
        int nx = sx + 1 < width ? sx + 1 : sx;
        out[x] = Average565(top[sx], top[nx], bottom[sx], bottom[nx]);
    }
}

void ClipRing::Decode(int i, std::uint16_t* out) const {
    const StoredFrame& f = Entry(i);
    DecodeFrame(pool_.data() + f.offset, f.size, out, static_cast<size_t>(width_) * height_);
}

double ClipRing::Time(int i) const { return Entry(i).time; }

std::size_t ClipRing::FrameBytes(int i) const { return Entry(i).size; }

Clip ClipRing::Take(std::uint64_t from) {
    if (count_ == 0) return {};
    std::uint64_t oldest = pushed_ - static_cast<std::uint64_t>(count_);
    int skip = from > oldest ? static_cast<int>(std::min<std::uint64_t>(from - oldest, count_)) : 0;
    if (skip == count_) {
        Clear();
        return {};
    }
    auto store = std::make_shared<FrameStore>();
    store->width = width_;
    store->height = height_;
    size_t total = 0;
    for (int i = skip; i < count_; ++i) total += Entry(i).size;
    store->bytes.resize(total);
    store->frames.reserve(static_cast<size_t>(count_ - skip));
    size_t at = 0;
    for (int i = skip; i < count_; ++i) {
        const StoredFrame& f = Entry(i);
        std::memcpy(store->bytes.data() + at, pool_.data() + f.offset, f.size);
        store->frames.push_back({static_cast<std::uint32_t>(at), f.size, f.time});
        at += f.size;
    }
    Clear();
    return Clip(std::move(store));
}

void ClipRing::Clear() {
    first_ = count_ = 0;
    cursor_ = 0;
}

}  // namespace sharing
