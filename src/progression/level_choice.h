#pragma once
#include <optional>

#include "progression/level_table.h"

namespace progression {

// A level number and what it means for a game: its world, the look the course wears, how rugged
// the terrain is and the holes it asks for. Level 0 is none chosen: the endless game.
struct LevelChoice {
    int level = 0;

    bool IsLevel() const { return FindLevel(level) != nullptr; }
    // 1 or 2; 0 for a number outside the table.
    int World() const {
        const LevelInfo* info = FindLevel(level);
        return info ? info->world : 0;
    }
    std::optional<int> Goal() const { return LevelGoal(level); }
    int Ruggedness() const { return LevelComplicatedFor(level); }
    // The look: desert in world 1, snow in world 2 and with none chosen; nothing for a negative number.
    std::optional<Theme> Look() const { return ThemeFor(level); }

    bool operator==(const LevelChoice&) const = default;
};

}  // namespace progression
