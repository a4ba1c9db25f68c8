#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace replay {

// Bits packed most significant first, for the shots of a replay: a shot takes about nine bytes.
class BitWriter {
public:
    void Bits(std::uint64_t value, int count);
    // Elias gamma code of value + 1: small numbers take few bits (0 takes one).
    void Gamma(std::uint64_t value);
    // Pads the last byte and hands the bytes over.
    std::vector<std::uint8_t> Finish();

private:
    std::vector<std::uint8_t> bytes_;
    std::uint8_t current_ = 0;
    int used_ = 0;  // bits of current_ filled
};

// Reads what a BitWriter wrote. Reading past the end does not fail at once: it yields zero bits
// and Ok() turns false, so a damaged stream is told at the end of a record.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t Bits(int count);
    // false (and Ok() false) for a code longer than 64 bits.
    bool Gamma(std::uint64_t& value);
    bool Ok() const { return ok_; }
    // Every bit read, and the rest of the last byte zero.
    bool AtCleanEnd() const;

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t bit_ = 0;
    bool ok_ = true;
};

}  // namespace replay
