#pragma once
#include <string>
#include <string_view>

namespace ui {

// The menu's small actions that leave the game or only make a sound.
class Utilities {
public:
    static void ButtonClickSound();
    static void RateApp();
    static void ShowMoreGames();
    static void OpenFacebookPage();
    static void OpenTwitterPage();
    static void ContactUs();
    // Form encoding for text inside an address, with spaces as "%20".
    static std::string EscapeURL(std::string_view url);
    static void GoToScene(std::string_view sceneName);
};

}  // namespace ui
