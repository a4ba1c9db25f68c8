#include "replay/watch.h"

#include <utility>

#include "daily/daily_course.h"
#include "engine/system/engine.h"
#include "engine/ui/panel.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "game/round.h"
#include "progression/my_level_manager.h"
#include "replay/game_archive.h"
#include "replay/replay_pilot.h"
#include "ui/ui_manager.h"

namespace replay {

using game::GameState;

namespace {

constexpr int kSpeeds[3] = {1, 2, 4};
// After the last shot, a ball at rest this long ends a game that did not end by itself (a level
// left from its pause menu, a game left for the start screen).
constexpr int kRestFramesAtTheEnd = 90;

}  // namespace

bool Watch::Begin(const Replay& replay) {
    if (replay.shots.empty()) return false;
    watched_ = replay;
    speed_ = 1;
    skipping_ = false;
    game::Round::watching = true;
    game::Round::nextSeed = replay.seed;
    PrepareToPlay(replay);
    daily::ChosenCourse().reset();
    if (replay.mode.kind == ModeKind::Daily)
        if (const std::optional<daily::Date> day = daily::DateOfNumber(replay.mode.number)) daily::ChosenCourse() = daily::CourseFor(*day);
    if (replay.mode.kind == ModeKind::Level) progression::MyLevelManager::PlayNext(static_cast<int>(replay.mode.number));
    game::GameManager::isRestart = true;  // from its first shot, past the start screen
    engine::Engine& engine = engine::Engine::Get();
    engine.framesPerDraw = 1;
    engine.ReloadScene();
    return true;
}

void Watch::SetSpeed(int framesPerDraw) {
    speed_ = framesPerDraw;
    skipping_ = false;
    engine::Engine::Get().framesPerDraw = framesPerDraw;
}

void Watch::SkipToEnd() {
    skipping_ = true;
    engine::Engine::Get().framesPerDraw = kSkipFrames;
}

void Watch::Ended() {
    skipping_ = false;
    engine::Engine::Get().framesPerDraw = 1;
}

void Watch::Leave() {
    engine::Engine& engine = engine::Engine::Get();
    engine.framesPerDraw = 1;
    // The watched game ends while it is still a watched one: nothing of it is kept.
    if (game::GameManager* gm = game::GameManager::Instance()) gm->Back();
    else engine.ReloadScene();
    watched_.reset();
    speed_ = 1;
    skipping_ = false;
    game::Round::watching = false;
    DonePlaying();
    daily::ChosenCourse().reset();
}

void WatchDriver::Update() {
    // A replay dropped on the window is watched at once; a file that is no replay is said in the log.
    if (std::optional<std::string> dropped = engine::Engine::Get().GetInput().TakeDroppedFile()) {
        DecodeResult read = ReadReplayFile(*dropped);
        if (!read.replay) engine::Engine::Get().LogWarning("cannot play " + *dropped + ": " + read.error);
        else Watch::Begin(*read.replay);
        return;
    }
    if (Watch::Active()) DriveTheGame();
    ShowControls();
}

void WatchDriver::DriveTheGame() {
    game::GameManager* gm = game::GameManager::Instance();
    game::Round* round = game::Round::Current();
    if (!gm || !round || finished_) return;
    const Replay& watched = *Watch::Watched();
    game::PlayerController* ball = gm->playerController;
    if (ball) ball->pointerShots = false;  // the game's own shots only
    const std::size_t next = round->Shots().size();
    if (ball && !ball->HasQueuedShot() && next < watched.shots.size()) ball->QueueShot(watched.shots[next]);
    const GameState state = gm->GetGameState();
    if (state == GameState::PreGameOver) {
        // The continue as the game had it: taken at once (the ball rests meanwhile), or not.
        if (watched.continueTaken && round->TakeContinueOffer()) {
            round->TakeContinue();
            gm->ContinueGame();
        } else {
            gm->GameOverCompletely();
        }
    }
    const bool allStruck = next >= watched.shots.size() && ball && !ball->HasQueuedShot();
    restFrames_ = allStruck && ball->canDrag ? restFrames_ + 1 : 0;
    if (gm->GetGameState() == GameState::GameOver || restFrames_ >= kRestFramesAtTheEnd) {
        finished_ = true;
        Watch::Ended();
    }
}

void WatchDriver::ShowControls() {
    const bool watching = Watch::Active();
    engine::SetShown(controls, watching);
    for (std::size_t i = 0; i < speedButtons.size(); ++i)
        if (speedButtons[i])
            if (auto* face = speedButtons[i]->GetComponent<engine::ui::Panel>())
                face->color = watching && !Watch::Skipping() && Watch::Speed() == kSpeeds[i] ? litFace : unlitFace;
    engine::SetShown(skipButton, watching && !finished_);
    engine::SetShown(endNote, watching && finished_);

    // WATCH and WATCH BEST with the game-over screen of a game played.
    const game::GameManager* gm = game::GameManager::Instance();
    const ui::UIManager* flow = ui::UIManager::Instance();
    const bool gameOverShown = !watching && gm && gm->GetGameState() == GameState::GameOver && flow && flow->gameOver.gameOverText &&
                               flow->gameOver.gameOverText->ActiveSelf();
    const std::optional<Replay>& last = GameArchive::LastGame();
    engine::SetShown(watchButton, gameOverShown && last && !last->shots.empty());
    // The best is read from the save once as the screen shows, not every frame.
    if (!gameOverShown) bestLookedUp_ = false;
    else if (!std::exchange(bestLookedUp_, true)) bestKept_ = GameArchive::Best(GameArchive::CurrentMode()).has_value();
    engine::SetShown(watchBestButton, gameOverShown && bestKept_);
}

}  // namespace replay
