#include "ui/focus_pause.h"

#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "sound/sound_manager.h"
#include "ui/ui_manager.h"

namespace ui {

using sound::PlayingState;
using sound::SoundManager;

void FocusPause::Update() {
    UIManager* flow = UIManager::Instance();
    const game::GameManager* gm = flow ? flow->gameController : nullptr;
    bool menuOpen = flow && flow->IsPaused();
    auto* sounds = SoundManager::Instance();
    if (pausedMusic_ && !menuOpen) {
        pausedMusic_ = false;
        if (sounds) sounds->ResumeMusic();
    }
    if (!engine::Engine::Get().GetInput().FocusLost()) return;
    // Only a game being played pauses; an open menu stays open (its button would close it).
    if (!gm || !flow || !flow->pauseMenu || menuOpen || gm->GetGameState() != game::GameState::Playing) return;
    flow->TogglePause();
    if (sounds && sounds->musicState == PlayingState::Playing) {
        sounds->PauseMusic();
        pausedMusic_ = true;
    }
}

}  // namespace ui
