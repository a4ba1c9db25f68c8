#pragma once

namespace engine {
class GameObject;
}
namespace game {
class GameManager;
}
namespace progression {
class MyLevelManager;
}
namespace ui {
class AchievementToast;
class MenuRowPlacement;
class LevelProgress;
class PhoneFeedback;
class UIManager;
}

namespace scenes {

// What the scene keeps of its screens: what the game controller is handed to, and the panels.
struct ScreenParts {
    ui::UIManager* flow = nullptr;
    progression::MyLevelManager* levels = nullptr;
    // What follows the game's state.
    ui::AchievementToast* toast = nullptr;
    ui::MenuRowPlacement* menuRow = nullptr;
    ui::PhoneFeedback* phone = nullptr;
    ui::LevelProgress* levelProgress = nullptr;
    engine::GameObject* pauseBtn = nullptr;
    engine::GameObject* pauseMenu = nullptr;
    // The level choice's panels, hidden when a game starts.
    engine::GameObject* worlds = nullptr;
    engine::GameObject* world1 = nullptr;
    engine::GameObject* world2 = nullptr;
};

// The screens of the Main scene: start, in-game and game-over screens, the continue offer,
// the settings panel, the pause menu and the reward screen, wired to the screen flow.
ScreenParts BuildScreens();
// The screens are made before the game controller (see BuildMainScene): this hands it to them.
void LinkScreensToGame(const ScreenParts& parts, game::GameManager& gm);

}  // namespace scenes
