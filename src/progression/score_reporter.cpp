#include "progression/score_reporter.h"

#include <limits>
#include <string>

#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "game/round.h"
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

void ScoreReporter::ReportRoundScore() {
    if (disable) return;
    // A game that does not count for the best (the day's round, a watched game) is not posted either.
    if (const game::Round* round = game::Round::Current(); round && round->Rules().countsForBest)
        ReportScore(round->Score(), leaderboardName);
}

void ScoreReporter::OnGameStateChanged(game::GameState newState, game::GameState) {
    if (newState == game::GameState::GameOver) ReportRoundScore();
}

void ScoreReporter::OnUserAuthenticated() {
    if (disable) return;
    GameServices::LoadLocalUserScore(leaderboardName,
                                     [](const std::string& name, std::optional<services::LeaderboardScore> score) {
                                         if (auto* reporter = Instance()) reporter->OnLeaderboardScoreLoaded(name, score);
                                     });
}

void ScoreReporter::OnLeaderboardScoreLoaded(const std::string& ldbName, std::optional<services::LeaderboardScore> score) {
    if (!score) return;
    // The leaderboard keeps 64-bit numbers and the game keeps its scores as int. A number outside
    // that range was never a score of this game (a damaged record, a board shared with something
    // else); cut down to an int it would turn into some unrelated best score.
    if (score->value < std::numeric_limits<int>::min() || score->value > std::numeric_limits<int>::max()) {
        engine::Engine::Get().LogWarning("ScoreReporter: leaderboard \"" + ldbName + "\" holds the score " +
                                         std::to_string(score->value) +
                                         ", which no game can reach; it does not become the best score");
        return;
    }
    const int v = static_cast<int>(score->value);
    ScoreManager* keeper = ScoreManager::Instance();
    if (!keeper) return;
    const int best = keeper->SyncHighScore();
    if (best > v)
        ReportScore(best, leaderboardName);
    else if (best < v)
        keeper->UpdateHighScore(v);
}

}  // namespace progression
