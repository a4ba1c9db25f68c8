/*
 * Plays a recorded game by handing its shots one by one to the player controller, while an
 * autopilot that takes no shots of its own does the rest. PrepareToPlay sets static values for the
 * course and level, and DonePlaying must clear them or they would outlast the replay. BeforeFrame
 * runs until the replay finishes; Outcome then gathers the figures that SameResult holds against
 * the recorded ones.
 */
#include "replay/replay_pilot.h"

#include "game/game_manager.h"
#include "game/player_controller.h"
#include "game/round.h"
#include "progression/my_level_manager.h"

namespace replay {

namespace {

autoplay::AutopilotConfig PilotFor(const Replay& replay) {
    autoplay::AutopilotConfig c;
    c.seed = replay.seed;
    c.takeShots = false;
    c.tapContinue = replay.continueTaken;
    c.stopAtGameOver = true;
    // 0 for the other ends, so the target counts only where the recorded run stopped on it.
    c.holes = replay.end == EndKind::Holes ? static_cast<int>(replay.holesTarget) : 0;
    c.level = replay.mode.kind == ModeKind::Level ? static_cast<int>(replay.mode.number) : 0;
    return c;
}

}  // namespace

void PrepareToPlay(const Replay& replay) {
    progression::MyLevelManager::nextCourse = replay.course;
    progression::MyLevelManager::openForReplay = replay.mode.kind == ModeKind::Level ? static_cast<int>(replay.mode.number) : 0;
}

void DonePlaying() {
    progression::MyLevelManager::nextCourse.reset();
    progression::MyLevelManager::openForReplay = 0;
}

ReplayPilot::ReplayPilot(const Replay& replay) : replay_(replay), pilot_(PilotFor(replay)) {}

void ReplayPilot::BeforeFrame(engine::Engine& engine, std::uint64_t framesRun) {
    if (finished_) return;
    // framesRun counts frames already run, so with stopFrames 600 exactly 600 frames are played.
    if (replay_.end == EndKind::Stopped && framesRun >= replay_.stopFrames) {
        finished_ = true;
        return;
    }
    const std::uint64_t recordedEnd = replay_.end == EndKind::Stopped ? replay_.stopFrames : replay_.result.frames;
    // A replay that strays may never reach its recorded end; this cuts it off and marks it as
    // overrun.
    if (framesRun > recordedEnd + kOverrunFrames) {
        overran_ = true;
        finished_ = true;
        return;
    }
    game::GameManager* gm = game::GameManager::Instance();
    const game::Round* round = game::Round::Current();
    if (gm && gm->playerController) gm->playerController->pointerShots = false;  // the replay's shots only
    if (gm && round && gm->playerController && !gm->playerController->HasQueuedShot()) {
        // The round's own shot count is the index of the next one: after three shots, shots[3] is
        // due. Waiting until no shot is queued keeps the same one from being queued again.
        const std::size_t next = round->Shots().size();
        if (next < replay_.shots.size()) gm->playerController->QueueShot(replay_.shots[next]);
    }
    pilot_.BeforeFrame(engine);
    if (pilot_.Finished()) finished_ = true;
}

Result ReplayPilot::Outcome(std::uint64_t framesRun) const {
    Result r;
    if (const game::Round* round = game::Round::Current()) {
        r.holes = static_cast<std::uint32_t>(round->Score());
        r.strokes = static_cast<std::uint32_t>(round->Shots().size());
        // Without a round the fingerprint stays 0, as do holes and strokes.
        r.fingerprint = print_.Value(round->Shots());
    }
    r.frames = framesRun;
    return r;
}

// Frames count only when the recording was headless; otherwise they followed the wall clock and
// may differ in a faithful replay.
bool SameResult(const Replay& replay, const Result& played) {
    const Result& recorded = replay.result;
    return recorded.holes == played.holes && recorded.strokes == played.strokes && recorded.fingerprint == played.fingerprint &&
           (!replay.framesComparable || recorded.frames == played.frames);
}

}  // namespace replay
