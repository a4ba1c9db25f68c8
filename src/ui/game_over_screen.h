#pragma once

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace ui {

// The game-over screen's own widgets: the caption, the new-best badge, the game's figures, the
// restart and home buttons and the button that opens the share screen again.
struct GameOverScreen {
    engine::GameObject* gameOverText = nullptr;
    engine::GameObject* newBestScore = nullptr;
    engine::GameObject* restartBtn = nullptr;
    engine::GameObject* homeBtn = nullptr;  // beside RESTART: back to the start screen
    engine::GameObject* shareBtn = nullptr;
    // The game's figures, filled from the game summary as the screen shows.
    engine::GameObject* summary = nullptr;
    engine::ui::Text* summaryHoles = nullptr;
    engine::ui::Text* summaryStrokes = nullptr;
    engine::ui::Text* summaryHolesInOne = nullptr;
    engine::ui::Text* summaryLongest = nullptr;

    void FillSummary() const;
};

}  // namespace ui
