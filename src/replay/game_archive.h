#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "game/game_state.h"
#include "replay/play_print.h"
#include "replay/replay_file.h"

namespace replay {

// Keeps every game as it ends: the last one of the run, to be watched again from the game-over
// screen, and in the save the replay of the best endless game, of each level's best and of each
// day's best round (with the day's record: its fewest strokes and the streak). A watched game
// is kept nowhere.
class GameArchive : public engine::Component {
public:
    // "BEST_REPLAY" (endless), "BEST_REPLAY_LEVEL_3", "BEST_REPLAY_DAILY_20270105".
    static std::string BestKey(const Mode& mode);
    // The game that ended last in this run.
    static std::optional<Replay>& LastGame();
    // The best game kept for the mode, when the save holds one that reads.
    static std::optional<Replay> Best(const Mode& mode);
    // a is better than b: the day's round by fewer strokes over its nine holes (an unfinished one
    // is no round), any other game by more holes, then fewer strokes.
    static bool Better(const Mode& mode, const Result& a, const Result& b);
    // What this scene plays: the day's course, a chosen level, or the endless game.
    static Mode CurrentMode();
    // The course this scene's game is played on: the ruggedness its terrain is built with and
    // the look the level choice put on it.
    static progression::CourseShape CurrentCourse();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void GameEnded();
    PlayPrint print_;
    std::uint64_t frames_ = 0;  // frames since the scene began
    bool continueTaken_ = false;
};

}  // namespace replay
