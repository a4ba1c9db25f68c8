#include "ui/android_back_button_handler.h"

#include "engine/system/engine.h"
#include "services/application.h"
#include "services/native_ui.h"

namespace ui {

void AndroidBackButtonHandler::Update() {
    engine::Input& input = engine::Engine::Get().GetInput();
    // A back key an open dialog has answered is not a new request.
    if (!input.BackKeyDown() || input.BackKeyTaken() || services::NativeUI::IsShowingAlert()) return;
    services::NativeUI::ShowTwoButtonAlert(title, message, yesButton, noButton, [](int chosen) {
        if (chosen == 0) services::Application::Quit();
    });
}

}  // namespace ui
