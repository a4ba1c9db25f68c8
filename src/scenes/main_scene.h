#pragma once

namespace scenes {

// The game scene, "Main": the course, the ball, the camera and the screens.
void BuildMainScene();
// Registers every scene of the game with the engine.
void RegisterScenes();

}  // namespace scenes
