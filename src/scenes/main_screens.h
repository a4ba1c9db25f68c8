#pragma once

namespace game {
class GameManager;
}

namespace scenes {

// The screens of the Main scene: start, in-game and game-over screens, the continue offer,
// the settings panel, the pause menu and the reward screen, wired to the screen flow.
void BuildScreens(game::GameManager* gm);

}  // namespace scenes
