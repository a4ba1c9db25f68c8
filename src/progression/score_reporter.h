#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/single_instance.h"
#include "game/game_state.h"
#include "services/game_services.h"

namespace progression {

// Posts every finished game's score to the leaderboard (at the game over, or when a finished
// level goes straight on to the next), and on sign-in reconciles the best score on the device
// with the one the leaderboard holds.
class ScoreReporter : public engine::SingleInstance<ScoreReporter, engine::CopyRemoval::EndOfFrame> {
public:
    bool disable = false;
    std::string leaderboardName = "Score";

    void ReportScore(int score, const std::string& ldbName);
    // Posts the score of the game in progress, as its end does.
    void ReportRoundScore();
    void OnGameStateChanged(game::GameState newState, game::GameState oldState);
    void OnUserAuthenticated();
    void OnLeaderboardScoreLoaded(const std::string& ldbName, std::optional<services::LeaderboardScore> score);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
};

}  // namespace progression
