#pragma once
#include <optional>

namespace progression {

// Two worlds of five levels. A level sets how rugged the terrain is and which look the course
// wears, and asks for a number of holes to sink. World 2 starts again at a goal of two holes.
inline constexpr int kLevelCount = 10;
inline constexpr int kLevelsPerWorld = 5;

enum class Theme { Desert, Snow };

// What shapes a course beside its seed: how rugged the terrain is (surface points of a segment)
// and the look it wears. The defaults are the endless game's with no level chosen.
struct CourseShape {
    int ruggedness = 10;
    Theme look = Theme::Snow;
    bool operator==(const CourseShape&) const = default;
};

struct LevelInfo {
    int world;
    int goal;              // holes to sink
    int levelComplicated;  // surface points of a segment
    Theme theme;
};

inline constexpr LevelInfo kLevels[kLevelCount] = {
    {1, 1, 5, Theme::Desert}, {1, 2, 5, Theme::Desert}, {1, 3, 5, Theme::Desert}, {1, 4, 5, Theme::Desert},
    {1, 5, 5, Theme::Desert}, {2, 2, 10, Theme::Snow},  {2, 3, 10, Theme::Snow},  {2, 4, 10, Theme::Snow},
    {2, 5, 10, Theme::Snow},  {2, 6, 10, Theme::Snow},
};

// The level's row of the table; nothing for a number outside 1 to 10 (0 is "none chosen").
constexpr const LevelInfo* FindLevel(int level) {
    return level >= 1 && level <= kLevelCount ? &kLevels[level - 1] : nullptr;
}

// The holes the level asks for; nothing for a number outside the table.
constexpr std::optional<int> LevelGoal(int level) {
    if (const LevelInfo* info = FindLevel(level)) return info->goal;
    return std::nullopt;
}

// The ruggedness a level number gives, any number: 5 up to level 5 (0 and below included), 10 above.
constexpr int LevelComplicatedFor(int level) { return level <= kLevelsPerWorld ? 5 : 10; }

// The look the stored level asks for: desert for levels 1 to 5, snow above them and for none
// chosen (0); a negative number asks for nothing.
constexpr std::optional<Theme> ThemeFor(int storedLevel) {
    if (storedLevel < 0) return std::nullopt;
    return storedLevel >= 1 && storedLevel <= kLevelsPerWorld ? Theme::Desert : Theme::Snow;
}

// The course a level is played on; the endless game's for a number outside the table.
constexpr CourseShape LevelCourse(int level) {
    if (const LevelInfo* info = FindLevel(level)) return {info->levelComplicated, info->theme};
    return {};
}

}  // namespace progression
