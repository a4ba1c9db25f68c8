#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "progression/level_table.h"

namespace progression {

// The worlds and their levels: the panels to choose a level from, the lock images over the
// levels not yet open, the level's look and ruggedness, its goal with the mission-complete
// panel, and the unlocking of the next level. The score keeper calls it after every point.
class MyLevelManager : public engine::Component {
public:
    static constexpr const char* SELECTED_LEVEL = "SelectedLevel";  // the last level chosen, 0: none
    static constexpr const char* UNLOCKED_LEVEL = "UnlockedLevel";  // levels open beyond level 1

    // A level chosen to be played in the next scene: the scene reloads for it and its level
    // manager chooses it again at start-up, before the first segment is built. Survives the reload.
    static inline int levelToPlay = 0;

    // Scene references (any may be absent).
    engine::GameObject* levelsbtn = nullptr;  // hidden when the scene starts
    engine::GameObject* MyWorlds = nullptr;   // the choice of world 1 or world 2
    engine::GameObject* MyWorld1 = nullptr;   // levels 1 to 5
    engine::GameObject* MyWorld2 = nullptr;   // levels 6 to 10
    engine::GameObject* MissionComplete = nullptr;
    // Entry i lies over the button of level i + 1.
    std::vector<engine::GameObject*> lockedimages;

    // The level chosen in this scene; 0 after every scene load until a level is chosen.
    int CurrentLevel = 0;

    // Button handlers.
    void worldsbtn();
    void world1btn();
    void world2btn();
    // "home" hides the worlds panel; "worlds" shows it and hides both level panels; anything else
    // does nothing.
    void back(std::string_view action);
    void LevelSelection(int LevelNo);
    void restart();
    // Chooses the level and starts it in a freshly loaded scene, so that it is played from its
    // first hole with its own ruggedness and goal.
    void PlayLevel(int LevelNo);

    // Called by the score keeper after every point, in this order.
    void myscoresftn();        // the goal check: the mission-complete panel when the score equals the goal
    void MyMissionComplete();  // the unlock step: the highest open level selected opens the next

    // Whether a level may be played: level 1 always, the others once unlocked.
    static bool IsLevelOpen(int level);
    // The stored "UnlockedLevel" as the levels can have it: a value below 0 reads as 0 (level 1 is
    // always open), one above 9 as 9 (every level open).
    static int UnlockedLevels();

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyTheme(Theme theme);

    bool themeMissingLogged_ = false;  // the missing course look has been logged
    static constexpr uint64_t kNeverRead = ~uint64_t{0};
    uint64_t selectedReadAt_ = kNeverRead;  // the store's write count when "SelectedLevel" was read
    int selectedLevel_ = 0;
};

}  // namespace progression
