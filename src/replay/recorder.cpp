/*
 * Looks at the game's state after each frame and freezes a replay on the change into GameOver.
 * Finish hands out that frozen replay, or builds one from the present state when the game has not
 * ended.
 */
#include "replay/recorder.h"

#include "game/game_manager.h"
#include "game/round.h"
#include "replay/game_archive.h"

namespace replay {

using game::GameState;

Recorder::Recorder(const RecordSettings& settings) : settings_(settings), continueTaken_(settings.tapsContinue) {}

void Recorder::AfterFrame(std::uint64_t framesRun) {
    // Once frozen, a second game in the same run changes nothing.
    if (ended_) return;
    const game::GameManager* gm = game::GameManager::Instance();
    if (!gm) return;
    // The first scene's course, once it is laid out: the level chosen in it later has its own.
    if (!course_) course_ = GameArchive::CurrentCourse();
    const GameState state = gm->GetGameState();
    // Back in play from the continue offer: the video was watched.
    if (lastState_ == GameState::PreGameOver && state == GameState::Playing) continueTaken_ = true;
    // Before the first frame lastState_ is empty, which compares unequal to every state.
    if (state == GameState::GameOver && lastState_ != GameState::GameOver) {
        ended_ = Snapshot(framesRun);
        ended_->end = EndKind::GameOver;
    }
    lastState_ = state;
}

Replay Recorder::Snapshot(std::uint64_t framesRun) const {
    Replay r;
    r.gameVersion = FAIRWAY_VERSION;
    r.mode = settings_.mode;
    r.seed = settings_.seed;
    r.course = course_ ? *course_ : GameArchive::CurrentCourse();
    r.videoAnswer = settings_.videoAnswer;
    r.framesComparable = settings_.headless;
    r.continueTaken = continueTaken_;
    if (const game::Round* round = game::Round::Current()) {
        r.shots = round->Shots();
        r.result.holes = static_cast<std::uint32_t>(round->Score());
        r.result.strokes = static_cast<std::uint32_t>(round->Shots().size());
    }
    r.result.frames = framesRun;
    // Needs r.shots filled above; without a round they stay empty and the counts 0.
    r.result.fingerprint = print_.Value(r.shots);
    return r;
}

Replay Recorder::Finish(EndKind end, std::uint32_t holesTarget, std::uint64_t framesRun) const {
    // The arguments no longer matter here: the replay keeps EndKind::GameOver.
    if (ended_) return *ended_;
    Replay r = Snapshot(framesRun);
    r.end = end;
    // Each figure is kept only with the end it belongs to and is 0 otherwise.
    r.holesTarget = end == EndKind::Holes ? holesTarget : 0;
    r.stopFrames = end == EndKind::Stopped ? framesRun : 0;
    return r;
}

}  // namespace replay
