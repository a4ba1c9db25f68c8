#pragma once
#include "engine/core/event.h"
#include "engine/core/single_instance.h"

namespace progression {

// The best score kept on this device. It follows the score of the game in progress (the
// round's), and says whether that game has set a new best.
class ScoreManager : public engine::SingleInstance<ScoreManager> {
public:
    static inline engine::Event<int> HighscoreUpdated;
    static constexpr const char* HIGHSCORE = "HIGHSCORE";

    int HighScore() const { return highScore_; }
    bool HasNewHighScore() const { return hasNewHighScore_; }
    // Stores newHighScore as the best when it beats it; the store keeps the larger of it and what is
    // stored, so a better score another copy of the game saved meanwhile is kept and adopted.
    void UpdateHighScore(int newHighScore);
    // Re-reads the stored best and adopts it when another copy of the game raised it; returns the best.
    int SyncHighScore();
    void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnScoreCounted(int score);
    void AdoptHighScore(int stored);

    int highScore_ = 0;
    bool hasNewHighScore_ = false;
};

}  // namespace progression
