#pragma once
// Which language the game speaks: the one the player chose in the settings (kept in the save
// under "Language"), else the one the command line names, else the best the system asks for
// that the game has; English when there is none.
#include <string>

namespace ui {

class LanguageChoice {
public:
    static constexpr const char* kKey = "Language";
    // Set by the program before the first scene: --language, and the system's own pick.
    static inline std::string fromCommandLine, fromSystem;

    // Puts the chosen language in use; called whenever the screens are built.
    static void Apply();
    // The LANGUAGE button: the next language of the list, kept in the save and put in use. The
    // screens are rebuilt in it by reloading the scene, the settings shown again.
    static void ChooseNext();
    // The name of the language in use, in itself ("DEUTSCH").
    static const std::string& CurrentName();
};

}  // namespace ui
