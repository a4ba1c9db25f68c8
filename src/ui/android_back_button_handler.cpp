#include "ui/android_back_button_handler.h"

#include "ads/ad_displayer.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "services/application.h"
#include "services/native_ui.h"
#include "ui/ui_manager.h"

namespace ui {

void AndroidBackButtonHandler::Update() {
    engine::Input& input = engine::Engine::Get().GetInput();
    // A back key an open dialog has answered is not a new request.
    if (!input.BackKeyDown() || input.BackKeyTaken() || services::NativeUI::IsShowingAlert()) return;
    // Back steps out of what is open before it offers to leave the game.
    if (flow && flow->CloseTopPanel()) return;
    if (auto* ad = ads::AdDisplayer::Instance(); ad && ad->DeclineContinue()) return;
    if (const game::GameManager* gm = flow ? flow->gameController : nullptr) {
        switch (gm->GetGameState()) {
            case game::GameState::Playing:  // a game is never left by a slip of the thumb
                if (flow) flow->TogglePause();
                return;
            case game::GameState::PreGameOver:  // the game ends in a moment: nothing to leave yet
                return;
            case game::GameState::GameOver:
                if (flow) flow->GoHome();
                return;
            default:
                break;
        }
    }
    services::NativeUI::ShowTwoButtonAlert(title, message, yesButton, noButton, [](int chosen) {
        if (chosen == 0) services::Application::Quit();
    });
}

}  // namespace ui
