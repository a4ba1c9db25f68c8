#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace progression {

// The score of the game in progress and the best score kept on this device.
class ScoreManager : public engine::Component {
public:
    static ScoreManager* Instance() { return instance_; }
    static inline engine::Event<int> ScoreUpdated;
    static inline engine::Event<int> HighscoreUpdated;
    static constexpr const char* HIGHSCORE = "HIGHSCORE";

    int Score() const { return score_; }
    int HighScore() const { return highScore_; }
    bool HasNewHighScore() const { return hasNewHighScore_; }

    void AddScore(int amount);
    void UpdateHighScore(int newHighScore);
    void Reset();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline ScoreManager* instance_ = nullptr;
    int score_ = 0;
    int highScore_ = 0;
    bool hasNewHighScore_ = false;
};

}  // namespace progression
