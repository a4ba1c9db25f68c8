#include "progression/achievement_unlocker.h"

#include "progression/score_manager.h"
#include "services/game_services.h"

namespace progression {

void AchievementUnlocker::OnEnable() {
    ScoreManager::ScoreUpdated.Subscribe(this, [this](int score) { OnScoreUpdated(score); });
}

void AchievementUnlocker::OnDisable() { ScoreManager::ScoreUpdated.Unsubscribe(this); }

void AchievementUnlocker::OnScoreUpdated(int score) {
    if (disable) return;
    for (const ScoreAchievement& a : achievements) {
        if (a.scoreToUnlock != score) continue;
        if (!a.achievementName.empty()) services::GameServices::UnlockAchievement(a.achievementName);
        return;  // at most one per point
    }
}

}  // namespace progression
