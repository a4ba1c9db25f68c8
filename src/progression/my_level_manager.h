#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "progression/level_choice.h"
#include "progression/level_table.h"

namespace game {
class GameManager;
}

namespace progression {

// The worlds and their levels: the panels to choose a level from, the lock images over the
// levels not yet open, the level's look and ruggedness, its goal with the mission-complete
// panel, and the unlocking of the next level. It follows the round's score, after the best score.
class MyLevelManager : public engine::Component {
public:
    static constexpr const char* SELECTED_LEVEL = "SelectedLevel";  // the last level chosen, 0: none
    static constexpr const char* UNLOCKED_LEVEL = "UnlockedLevel";  // levels open beyond level 1
    // A look the course wears whatever level is stored (the day's course has its own).
    static inline std::optional<Theme> lookOverride;
    // The course the next scene is played on whatever level is stored, the day's course included:
    // a replay's own, so that it plays back on the course it was recorded on. Taken by that
    // scene; a level chosen in it is played on the level's own course, as ever.
    static inline std::optional<CourseShape> nextCourse;
    // A level open whatever the save has unlocked: the one a replay plays, which the save it is
    // played over may not have opened.
    static inline int openForReplay = 0;
    // The level's goal was reached: the screen flow shows the mission-complete panel.
    static inline engine::Event<> LevelGoalReached;

    // The game the levels are played in: its course takes a level's ruggedness, and it restarts
    // for a chosen level. Absent: the choice is only stored.
    game::GameManager* gameController = nullptr;

    // The level chosen in this scene; none after every scene load until a level is chosen.
    LevelChoice Choice() const { return choice_; }
    // The look last put on the course; none before the first.
    std::optional<Theme> AppliedLook() const { return applied_; }

    // Button handlers (the panels themselves open and close through the screen flow).
    void LevelSelection(int LevelNo);
    void RestartScene();  // the scene again, from the start screen
    // Chooses the level and starts it in a freshly loaded scene, so that it is played from its
    // first hole with its own ruggedness and goal.
    void PlayLevel(int LevelNo);
    // The next game scene plays this level from its first hole (a watched game of the level).
    static void PlayNext(int level) { toPlayNext_ = {level}; }

    // After every point of the round, in this order.
    void CheckLevelGoal();   // LevelGoalReached when the score equals the goal
    void UnlockNextLevel();  // the highest open level selected opens the next

    // Whether a level may be played: level 1 always, the others once unlocked.
    static bool IsLevelOpen(int level);
    // The stored "UnlockedLevel" as the levels can have it: a value below 0 reads as 0 (level 1 is
    // always open), one above 9 as 9 (every level open).
    static int UnlockedLevels();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void ApplyTheme(Theme theme);

    bool themeMissingLogged_ = false;  // the missing course look has been logged
    std::optional<Theme> applied_;
    std::optional<CourseShape> course_;  // this scene's, taken from nextCourse
    static constexpr uint64_t kNeverRead = ~uint64_t{0};
    uint64_t selectedReadAt_ = kNeverRead;  // the store's write count when "SelectedLevel" was read
    LevelChoice stored_;  // as of selectedReadAt_: the look follows it
    LevelChoice choice_;
    // A level chosen to be played in the next scene: the scene reloads for it and its level
    // manager chooses it again at start-up, before the first segment is built. Survives the reload.
    static inline LevelChoice toPlayNext_;
};

}  // namespace progression
