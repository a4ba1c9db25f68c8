#pragma once
#include <cstdint>
#include <optional>

#include "game/game_state.h"
#include "replay/play_print.h"
#include "replay/replay_file.h"

namespace replay {

// What a replay needs to know of a run beyond its shots.
struct RecordSettings {
    Mode mode;
    std::uint64_t seed = 0;
    std::uint8_t videoAnswer = 0;  // services::AdsMode of this run
    bool headless = true;          // frames are the game's own then
    bool tapsContinue = false;     // the built-in player takes the continue offer, whatever the video answers
};

// Watches the first game of a run and keeps what playing it again needs. Only the first game
// of a run can be played again from a fresh start: the ones after it stand on its randomness.
class Recorder {
public:
    explicit Recorder(const RecordSettings& settings);

    // After every frame: notes a continue taken, and the game's end with its figures.
    void AfterFrame(std::uint64_t framesRun);
    bool GameEnded() const { return ended_.has_value(); }

    // The replay: of the game as it ended, or as it stands when the run stops now.
    Replay Finish(EndKind end, std::uint32_t holesTarget, std::uint64_t framesRun) const;

private:
    Replay Snapshot(std::uint64_t framesRun) const;

    RecordSettings settings_;
    PlayPrint print_;
    std::optional<game::GameState> lastState_;
    std::optional<progression::CourseShape> course_;  // of the run's first scene
    bool continueTaken_ = false;
    std::optional<Replay> ended_;
};

}  // namespace replay
