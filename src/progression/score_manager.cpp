#include "progression/score_manager.h"

#include "engine/system/engine.h"
#include "engine/store/preferences.h"
#include "game/game_manager.h"
#include "progression/level_goals.h"

namespace progression {

void ScoreManager::OnEnable() {
    // Every game scene starts a fresh game; the copy a reloaded scene brings along is gone.
    if (Instance() != this) return;
    game::GameManager::GameSceneStarted.Subscribe(this, [this](game::GameManager&) { Reset(); });
}

void ScoreManager::OnDisable() { game::GameManager::GameSceneStarted.Unsubscribe(this); }

void ScoreManager::Start() { Reset(); }

void ScoreManager::AddScore(int amount) {
    score_ += amount;
    ScoreUpdated.Raise(score_);  // listeners still see the previous best
    if (score_ > highScore_) {
        UpdateHighScore(score_);
        hasNewHighScore_ = true;
    } else {
        hasNewHighScore_ = false;
    }
    // Level goals follow the score: the goal check, then the unlock step.
    if (!LevelGoals::CheckGoal()) {
        engine::Engine::Get().LogWarning("ScoreManager: no level manager in the scene");
        return;
    }
    LevelGoals::CheckUnlock();
}

void ScoreManager::UpdateHighScore(int newHighScore) {
    if (newHighScore <= highScore_) return;
    highScore_ = newHighScore;
    engine::Engine::Get().Preferences().SetInt(HIGHSCORE, highScore_);
    HighscoreUpdated.Raise(highScore_);
}

void ScoreManager::Reset() {
    score_ = 0;
    highScore_ = engine::Engine::Get().Preferences().GetInt(HIGHSCORE, 0);
    hasNewHighScore_ = false;
}

}  // namespace progression
