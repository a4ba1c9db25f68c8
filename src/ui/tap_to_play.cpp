/*
 * The game state decides what a press means: it starts a prepared game or restarts a finished one.
 * In other states the gesture is not taken here, leaving it for play.
 */
#include "ui/tap_to_play.h"

#include "engine/engine.h"
#include "game/game_manager.h"

namespace ui {

void TapToPlay::Update() {
    auto* gm = game::GameManager::Instance();
    if (!gm) return;
    engine::Input& input = engine::Engine::Get().GetInput();
    switch (gm->GetGameState()) {
        case game::GameState::Prepare:
            if (input.GetMouseButtonDown()) {
                input.TakeGesture();  // the tap that starts the game does not aim the ball
                gm->StartGame();
            }
            break;
        case game::GameState::GameOver:
            if (input.GetMouseButtonDown()) {
                // Taken here too, so the press that restarts is not also used as an aiming
                // gesture.
                input.TakeGesture();
                gm->RestartGame(0.2f);
            }
            break;
        default:
            break;
    }
}

}  // namespace ui
