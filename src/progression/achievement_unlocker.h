#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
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
    // An achievement the player did not have yet is theirs now (its name, as unlocked): raised
    // when the service's answer comes, a frame after the score reached it. One earned in an
    // earlier game, or refused by the service, raises nothing.
    static inline engine::Event<const std::string&> AchievementUnlocked;

    bool disable = false;
    std::vector<ScoreAchievement> achievements;  // in priority order

    void OnScoreUpdated(int score);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace progression
