#include "progression/score_manager.h"

#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "game/round.h"

namespace progression {

void ScoreManager::OnEnable() {
    // Every game scene starts a fresh game; the copy a reloaded scene brings along is gone.
    if (Instance() != this) return;
    game::GameManager::GameSceneStarted.Subscribe(this, [this](game::GameManager&) { Reset(); });
    game::Round::ScoreCounted.Subscribe(this, [this](int score) { OnScoreCounted(score); });
}

void ScoreManager::OnDisable() {
    game::GameManager::GameSceneStarted.Unsubscribe(this);
    game::Round::ScoreCounted.Unsubscribe(this);
}

void ScoreManager::Start() { Reset(); }

void ScoreManager::OnScoreCounted(int score) {
    // A second copy of the game on the same save may have set a better best since this game began.
    SyncHighScore();
    if (score > highScore_) {
        UpdateHighScore(score);
        hasNewHighScore_ = highScore_ == score;
    } else {
        hasNewHighScore_ = false;
    }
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
    highScore_ = engine::Engine::Get().Preferences().GetInt(HIGHSCORE, 0);
    hasNewHighScore_ = false;
}

}  // namespace progression
