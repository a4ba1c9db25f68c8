#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

// What the game controller gets of the screens.
struct ScreenParts {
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

}  // namespace scenes
