#pragma once

namespace progression {

// The hand-over from the score keeper to the level manager of the current scene: the goal
// check, then the unlock step. Each looks the level manager up anew; false when the scene
// has none.
struct LevelGoals {
    static bool CheckGoal();
    static bool CheckUnlock();
};

}  // namespace progression
