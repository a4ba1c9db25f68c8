#pragma once
#include <cstdint>
#include <vector>

namespace scenes {

// The game's icon, the ball on a flagged green under the sky, as RGBA pixels (top row first,
// size * 4 bytes a row). Drawn in code at any size, so the window's icon and the desktop's PNGs
// are the same picture as data/icon.svg, which follows the same shapes.
std::vector<std::uint8_t> DrawAppIcon(int size);

}  // namespace scenes
