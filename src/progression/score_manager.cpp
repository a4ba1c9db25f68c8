#include "progression/score_manager.h"

#include "engine/system/engine.h"
#include "engine/store/preferences.h"
#include "game/game_manager.h"
#include "progression/my_level_manager.h"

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
    // A second copy of the game on the same save may have set a better best since this game began.
    SyncHighScore();
    if (score_ > highScore_) {
        UpdateHighScore(score_);
        hasNewHighScore_ = highScore_ == score_;
    } else {
        hasNewHighScore_ = false;
    }
    // Level goals follow the score: the goal check, then the unlock step, each with the level
    // manager of the scene as it is now.
    engine::Engine& e = engine::Engine::Get();
    auto* levels = e.FindObjectOfType<MyLevelManager>();
    if (!levels) {
        e.LogWarning("ScoreManager: no level manager in the scene");
        return;
    }
    levels->myscoresftn();
    if ((levels = e.FindObjectOfType<MyLevelManager>())) levels->MyMissionComplete();
}

void ScoreManager::UpdateHighScore(int newHighScore) {
    if (newHighScore <= highScore_) return;
    AdoptHighScore(engine::Engine::Get().Preferences().SetIntMax(HIGHSCORE, newHighScore));
}

int ScoreManager::SyncHighScore() {
    AdoptHighScore(engine::Engine::Get().Preferences().GetInt(HIGHSCORE, 0));
    return highScore_;
}

void ScoreManager::AdoptHighScore(int stored) {
    if (stored <= highScore_) return;
    highScore_ = stored;
    HighscoreUpdated.Raise(highScore_);
}

void ScoreManager::Reset() {
    score_ = 0;
    highScore_ = engine::Engine::Get().Preferences().GetInt(HIGHSCORE, 0);
    hasNewHighScore_ = false;
}

}  // namespace progression
