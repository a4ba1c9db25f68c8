#pragma once
#include <cstdint>
#include <string>

#include "autoplay/autopilot.h"
#include "replay/play_print.h"
#include "replay/replay_file.h"

namespace engine {
class Engine;
}

namespace replay {

// Plays a replay back: the built-in player works the screens as it did when the game was
// recorded (the start, the level's choice, the continue), and each shot is handed to the ball
// to strike on its physics step with its own bits.
class ReplayPilot {
public:
    // Frames a replay may run past its recorded end before it counts as different.
    static constexpr std::uint64_t kOverrunFrames = 60 * 120;

    explicit ReplayPilot(const Replay& replay);

    // Call before every frame.
    void BeforeFrame(engine::Engine& engine, std::uint64_t framesRun);
    bool Finished() const { return finished_; }
    // True once the run went past the recorded end without ending.
    bool Overran() const { return overran_; }
    // The game's figures so far, as the recording counted them.
    Result Outcome(std::uint64_t framesRun) const;
    const autoplay::AutopilotStats& Stats() const { return pilot_.Stats(); }

private:
    const Replay& replay_;
    autoplay::Autopilot pilot_;
    PlayPrint print_;
    bool finished_ = false;
    bool overran_ = false;
};

// The replay is played as it was recorded: its first scene on its course, whatever level the
// save has chosen, and its level open, whatever the save has unlocked. Call before the scene is
// loaded; DonePlaying gives the course and the levels back to the save.
void PrepareToPlay(const Replay& replay);
void DonePlaying();

// The summary line of the replay played back from the command line, once it has ended: the
// browser's page, whose frame loop never returns, reads it here.
inline std::string& PlayedBackSummary() {
    static std::string line;
    return line;
}

// The replay's result beside the recorded one: the same when their figures agree (the frames
// only when both count the game's own frames).
bool SameResult(const Replay& replay, const Result& played);

}  // namespace replay
