#pragma once
#include <functional>
#include <string>

namespace services {

// The phone's native alerts, drawn in game by AlertDialog.
class NativeUI {
public:
    // Opens a modal alert. onComplete is called once with 0 when the first button is chosen and
    // 1 for the second (or the back key). Returns false, and never calls back, when another alert
    // is open or no engine runs. Capture nothing that a scene load may destroy: the alert stays
    // open across scene loads, like a phone's.
    static bool ShowTwoButtonAlert(std::string title, std::string message, std::string firstButton, std::string secondButton,
                                   std::function<void(int)> onComplete);
    static bool IsShowingAlert();
};

}  // namespace services
