#pragma once
// How large the game's text is drawn: 100, 125 or 150 percent of the size the screens were laid
// out for, the player's choice in the settings, kept in the save under "TextSizePreference".

namespace ui {

class TextSizeChoice {
public:
    static constexpr const char* kKey = "TextSizePreference";
    static constexpr int kSizes[] = {100, 125, 150};

    // The size kept in the save; 100 when none is, or one the game does not offer.
    static int Percent();
    // Puts the kept size in use for every text; called whenever the screens are built.
    static void Apply();
    // The TEXT SIZE button: the next size, kept in the save and put in use. The screens are then
    // built again for it (they widen where the larger words need room).
    static void ChooseNext();
};

}  // namespace ui
