#pragma once

namespace engine {
class GameObject;
}

namespace ui {

// The level choice's panels: the worlds, each world's levels over them, and the mission-complete
// panel over play once a level's goal is reached.
struct LevelPanels {
    engine::GameObject* worlds = nullptr;
    engine::GameObject* world1 = nullptr;
    engine::GameObject* world2 = nullptr;
    engine::GameObject* missionComplete = nullptr;

    // The panel of a world (1 or 2).
    engine::GameObject* World(int world) const { return world == 1 ? world1 : world2; }
    // The button of a level (1 to 10) on its world's panel, or null.
    engine::GameObject* LevelRow(int level) const;
};

}  // namespace ui
