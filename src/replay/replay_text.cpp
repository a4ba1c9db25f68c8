/*
 * Turns a replay into base64 text and back. Writing encodes the replay to bytes and spells each
 * three as four characters, with '=' filling a short last group. Reading reverses this strictly,
 * refusing a bad length or character, and leaves the final verdict to the file decoder.
 */
#include "replay/replay_text.h"

#include <cstdint>
#include <vector>

namespace replay {

namespace {

// A digit's place here is its six-bit value; DigitValue is the inverse, so the two must change
// together.
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string ToText(const Replay& replay) {
    const std::vector<std::uint8_t> bytes = Encode(replay);
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        // A group of n bytes gives n + 1 digits: one left-over byte gives two digits and "==".
        for (std::size_t k = 0; k < 4; ++k) text += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

std::optional<Replay> FromText(std::string_view text) {
    // The size is bounded before anything is reserved.
    if (text.size() % 4 != 0 || text.size() / 4 * 3 > kMaxFileBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        int digits = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the last two places of the last group; elsewhere '=' is no
            // digit and the text is refused.
            if (c == '=' && k >= 2 && i + 4 == text.size()) {
                v <<= 6;
                continue;
            }
            const int d = DigitValue(c);
            if (d < 0 || digits != static_cast<int>(k)) return std::nullopt;  // a digit after padding, or no digit
            v = v << 6 | static_cast<std::uint32_t>(d);
            ++digits;
        }
        // Two digits carry one byte: "QQ==" is 16 and 16, v becomes 0x410000, and the byte is 65.
        for (int k = 0; k < digits - 1; ++k) bytes.push_back(static_cast<std::uint8_t>(v >> (16 - 8 * k)));
    }
    return Decode(bytes).replay;
}

}  // namespace replay
