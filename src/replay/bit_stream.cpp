/*
 * Packs bits into bytes and reads them back by a running bit position. The stream holds no marks
 * between fields, so reads must repeat the order and widths of the writes. Finish comes last:
 * until then a part-filled byte is missing from the output.
 */
#include "replay/bit_stream.h"

namespace replay {

void BitWriter::Bits(std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        current_ = static_cast<std::uint8_t>((current_ << 1) | ((value >> i) & 1));
        if (++used_ == 8) {
            bytes_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }
}

void BitWriter::Gamma(std::uint64_t value) {
    // value + 1 may need 65 bits: the top one is written on its own.
    const bool wide = value == UINT64_MAX;
    std::uint64_t v = value + 1;
    // The wide case skips __builtin_clzll, which is undefined for zero. The length - 1 zeros
    // written first tell the reader how many bits follow the leading one: 4 gives v = 5 and goes
    // out as 00101.
    int length = wide ? 65 : 64 - __builtin_clzll(v);
    Bits(0, length - 1);
    if (wide) {
        Bits(1, 1);
        Bits(0, 64);
    } else {
        Bits(v, length);
    }
}

std::vector<std::uint8_t> BitWriter::Finish() {
    if (used_ > 0) Bits(0, 8 - used_);
    return std::move(bytes_);
}

std::uint64_t BitReader::Bits(int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        std::uint64_t bit = 0;
        if (bit_ < bytes_.size() * 8) bit = (bytes_[bit_ / 8] >> (7 - bit_ % 8)) & 1;
        else ok_ = false;
        ++bit_;
        value = (value << 1) | bit;
    }
    return value;
}

bool BitReader::Gamma(std::uint64_t& value) {
    int zeros = 0;
    while (Bits(1) == 0) {
        if (!ok_ || ++zeros > 64) {
            ok_ = false;
            return false;
        }
    }
    if (zeros == 64) {  // value + 1 == 2^64: only UINT64_MAX is written so
        std::uint64_t rest = Bits(64);
        if (rest != 0) ok_ = false;
        value = UINT64_MAX;
        return ok_;
    }
    // The loop has already consumed the leading one, so it is put back here: 00101 gives zeros =
    // 2, then 4 | 1 = 5, so value is 4.
    std::uint64_t v = (std::uint64_t{1} << zeros) | Bits(zeros);
    value = v - 1;
    return ok_;
}

bool BitReader::AtCleanEnd() const {
    if (!ok_ || bit_ > bytes_.size() * 8) return false;
    if ((bit_ + 7) / 8 != bytes_.size()) return false;
    if (bit_ % 8 == 0) return true;
    // After 13 bits of two bytes the mask is 7, the three padding bits.
    const std::uint8_t rest = bytes_.back() & static_cast<std::uint8_t>((1u << (8 - bit_ % 8)) - 1);
    return rest == 0;
}

}  // namespace replay
