// What a chosen level means: its world, goal, ruggedness and look, at the table's edges and
// outside it (0 is the endless game; a broken save may hold anything).
#include "progression/level_choice.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using progression::LevelChoice;
using progression::Theme;

TEST(LevelChoiceTest, EachLevelMeansItsWorldGoalRuggednessAndLook) {
    const struct {
        int level;
        int world;
        std::optional<int> goal;
        int ruggedness;
        std::optional<Theme> look;
    } cases[] = {
        {0, 0, std::nullopt, 5, Theme::Snow},   // none chosen: the endless game in the snow
        {1, 1, 1, 5, Theme::Desert},           {5, 1, 5, 5, Theme::Desert},
        {6, 2, 2, 10, Theme::Snow},            {10, 2, 6, 10, Theme::Snow},
        {11, 0, std::nullopt, 10, Theme::Snow},  // beyond the table
        {-1, 0, std::nullopt, 5, std::nullopt},  // asks for no look at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelChoice choice{c.level};
        EXPECT_EQ(choice.IsLevel(), c.world != 0);
        EXPECT_EQ(choice.World(), c.world);
        EXPECT_EQ(choice.Goal(), c.goal);
        EXPECT_EQ(choice.Ruggedness(), c.ruggedness);
        EXPECT_EQ(choice.Look(), c.look);
    }
}

}  // namespace
