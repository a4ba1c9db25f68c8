#pragma once

namespace ui {

// The game's scenes by name: the course, and the character carousel, which returns to it.
inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kCharacterScene = "Characters";

}  // namespace ui
