#pragma once
#include <string>
#include <vector>

#include "engine/core/single_instance.h"

namespace progression {

// An achievement unlocked when the score of the game reaches exactly this value.
struct ScoreAchievement {
    std::string achievementName;
    int scoreToUnlock = 0;
};

// Asks the service to unlock the first achievement whose score the game has just reached.
class AchievementUnlocker : public engine::SingleInstance<AchievementUnlocker, engine::CopyRemoval::EndOfFrame> {
public:
    bool disable = false;
    std::vector<ScoreAchievement> achievements;  // in priority order

    void OnScoreUpdated(int score);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
};

}  // namespace progression
