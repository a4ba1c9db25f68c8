/*
 * While enabled, turns each new score of a played round into at most one unlock request, and
 * announces the achievement only if the answer confirms a new unlock.
 */
#include "progression/achievement_unlocker.h"

#include "game/round.h"
#include "services/game_services.h"

namespace progression {

void AchievementUnlocker::OnEnable() {
    game::Round::ScoreChanged.Subscribe(this, [this](int score) { OnScoreUpdated(score); });
}

void AchievementUnlocker::OnDisable() { game::Round::ScoreChanged.Unsubscribe(this); }

void AchievementUnlocker::OnScoreUpdated(int score) {
    if (disable || game::Round::watching) return;
    for (const ScoreAchievement& a : achievements) {
        if (a.scoreToUnlock != score) continue;
        // An unnamed entry still uses up its score: later entries with the same one are not tried.
        if (a.achievementName.empty()) return;
        // Read before the request, which would hide an earlier unlock.
        bool hadIt = services::GameServices::IsAchievementUnlocked(a.achievementName);
        services::GameServices::UnlockAchievement(a.achievementName, [name = a.achievementName, hadIt](bool unlocked) {
            if (unlocked && !hadIt) AchievementUnlocked.Raise(name);
        });
        return;  // at most one per point
    }
}

}  // namespace progression
