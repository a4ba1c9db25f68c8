#include "progression/score_reporter.h"

#include "game/game_manager.h"
#include "progression/score_manager.h"

namespace progression {

using services::GameServices;

void ScoreReporter::OnEnable() {
    game::GameManager::GameStateChanged.Subscribe(
        this, [this](game::GameState now, game::GameState old) { OnGameStateChanged(now, old); });
    GameServices::UserAuthenticated.Subscribe(this, [this] { OnUserAuthenticated(); });
}

void ScoreReporter::OnDisable() {
    game::GameManager::GameStateChanged.Unsubscribe(this);
    GameServices::UserAuthenticated.Unsubscribe(this);
}

void ScoreReporter::ReportScore(int score, const std::string& ldbName) {
    GameServices::ReportScore(static_cast<std::int64_t>(score), ldbName);
}

void ScoreReporter::OnGameStateChanged(game::GameState newState, game::GameState) {
    if (newState != game::GameState::GameOver || disable) return;
    if (auto* keeper = ScoreManager::Instance()) ReportScore(keeper->Score(), leaderboardName);
}

void ScoreReporter::OnUserAuthenticated() {
    if (disable) return;
    GameServices::LoadLocalUserScore(leaderboardName,
                                     [](const std::string& name, std::optional<services::LeaderboardScore> score) {
                                         if (auto* reporter = Instance()) reporter->OnLeaderboardScoreLoaded(name, score);
                                     });
}

void ScoreReporter::OnLeaderboardScoreLoaded(const std::string&, std::optional<services::LeaderboardScore> score) {
    if (!score) return;
    int v = static_cast<int>(score->value);
    ScoreManager* keeper = ScoreManager::Instance();
    if (!keeper) return;
    if (keeper->HighScore() > v)
        ReportScore(keeper->HighScore(), leaderboardName);
    else if (keeper->HighScore() < v)
        keeper->UpdateHighScore(v);
}

}  // namespace progression
