#pragma once
#include <string>
#include <string_view>

namespace ui {

// The menu's small actions that leave the game or only make a sound. Those that open an address
// say whether it was handed to the system's opener, so the screen can tell the player.
class Utilities {
public:
    static void ButtonClickSound();
    static bool RateApp();
    static bool ShowMoreGames();
    static bool OpenFacebookPage();
    static bool OpenTwitterPage();
    static bool ContactUs();
    // Form encoding for text inside an address, with spaces as "%20".
    static std::string EscapeURL(std::string_view url);
    static void GoToScene(std::string_view sceneName);
};

}  // namespace ui
