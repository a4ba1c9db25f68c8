#include "progression/level_goals.h"

namespace progression {

// The worlds-and-levels manager is not part of the game yet: no scene has one.
bool LevelGoals::CheckGoal() { return false; }
bool LevelGoals::CheckUnlock() { return false; }

}  // namespace progression
