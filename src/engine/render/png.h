#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA pixels (memory order, top row first, `pitch` bytes a row) as a PNG file in memory.
// false when the encoder fails.
bool EncodePng(const std::uint8_t* rgba, int width, int height, int pitch, std::vector<std::uint8_t>& png);

// The same, written whole or not at all (see WriteFileAtomically); false with the reason.
bool WritePng(const std::string& path, const std::uint8_t* rgba, int width, int height, int pitch,
              std::string& error, int* errorCode = nullptr);

}  // namespace engine
