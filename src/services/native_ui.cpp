/*
 * Passes alert requests and queries on to the service host's dialog, so both calls speak about the
 * same alert.
 */
#include "services/native_ui.h"

#include "engine/system/engine.h"
#include "services/alert_dialog.h"
#include "services/service_host.h"

namespace services {

bool NativeUI::ShowTwoButtonAlert(std::string title, std::string message, std::string firstButton, std::string secondButton,
                                  std::function<void(int)> onComplete) {
    if (!engine::Engine::Exists()) return false;
    return ServiceHost::Get().Dialog().Show(std::move(title), std::move(message), std::move(firstButton), std::move(secondButton),
                                            std::move(onComplete));
}

bool NativeUI::IsShowingAlert() {
    // Without a host no alert can be open, so a null result answers false.
    ServiceHost* host = ServiceHost::Find();
    return host && host->Dialog().IsOpen();
}

}  // namespace services
