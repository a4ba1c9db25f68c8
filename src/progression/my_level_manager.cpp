#include "progression/my_level_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "game/round.h"
#include "progression/course_theme.h"

namespace progression {

namespace {

engine::PreferenceStore& Prefs() { return engine::Engine::Get().Preferences(); }

// The endless game with no level chosen plays the game's own course.
static_assert(CourseShape{}.ruggedness == game::CourseDef{}.levelComplicated);

}  // namespace

void MyLevelManager::OnEnable() {
    game::Round::ScoreCounted.Subscribe(this, [this](int) {
        CheckLevelGoal();
        UnlockNextLevel();
    });
}

void MyLevelManager::OnDisable() {
    game::Round::ScoreCounted.Unsubscribe(this);
}

void MyLevelManager::Start() {
    const int selected = Prefs().GetInt(SELECTED_LEVEL, 0);
    course_ = std::exchange(nextCourse, std::nullopt);
    if (course_) ApplyTheme(course_->look);
    else if (lookOverride) ApplyTheme(*lookOverride);
    else if (selected == 0) ApplyTheme(Theme::Snow);
    // The course wears the stored level's look from the first frame, so it gets that world's
    // hills too: the terrain is built after this start, from levelComplicated (the day's course
    // has hills of its own).
    if (const LevelChoice stored{selected}; stored.IsLevel() && !lookOverride)
        if (gameController) gameController->course.levelComplicated = stored.Ruggedness();
    if (course_ && gameController) gameController->course.levelComplicated = course_->ruggedness;
    if (LevelChoice next = std::exchange(toPlayNext_, {}); next.level != 0) LevelSelection(next.level);
}

void MyLevelManager::Update() {
    // The look follows the stored level, whoever chose it and whenever.
    // The stored level is read again only after a write to the store: the same answer otherwise,
    // and a read every frame cost more than the rest of the frame's scripts.
    if (Prefs().WriteCount() != selectedReadAt_ || selectedReadAt_ == kNeverRead) {
        selectedReadAt_ = Prefs().WriteCount();
        stored_ = {Prefs().GetInt(SELECTED_LEVEL, 0)};
    }
    if (course_) ApplyTheme(course_->look);
    else if (lookOverride) ApplyTheme(*lookOverride);
    else if (std::optional<Theme> theme = stored_.Look()) ApplyTheme(*theme);
}

void MyLevelManager::ApplyTheme(Theme theme) {
    // Looked up each time: the course's look belongs to the scene, not to this component.
    auto* look = engine::Engine::Get().FindObjectOfType<CourseTheme>();
    if (!look) {
        // Said once each time it goes missing: a line every frame would drown the log.
        if (!std::exchange(themeMissingLogged_, true))
            engine::Engine::Get().LogWarning("MyLevelManager: no BackgroundGenerator in the scene; the course keeps its look");
        return;
    }
    themeMissingLogged_ = false;
    applied_ = theme;
    if (theme == Theme::Desert)
        look->WearDesert();
    else
        look->WearSnow();
}

void MyLevelManager::LevelSelection(int LevelNo) {
    Prefs().SetInt(SELECTED_LEVEL, LevelNo);
    choice_ = {LevelNo};
    course_.reset();  // the level's own course from now on
    if (gameController)
        gameController->course.levelComplicated = LevelChoice{Prefs().GetInt(SELECTED_LEVEL, LevelNo)}.Ruggedness();
}

void MyLevelManager::RestartScene() { engine::Engine::Get().ReloadScene(); }

void MyLevelManager::PlayLevel(int LevelNo) {
    LevelSelection(LevelNo);
    toPlayNext_ = {LevelNo};
    if (gameController) gameController->RestartGame(0.2f);
}

void MyLevelManager::CheckLevelGoal() {
    game::Round* round = game::Round::Current();
    std::optional<int> goal = choice_.Goal();
    // Equality: points come one at a time, so the panel shows the moment the goal is reached.
    if (!round || !goal || round->Score() != *goal) return;
    LevelGoalReached.Raise();
    round->End(game::RoundResult::Ending::LevelFinished);
}

void MyLevelManager::UnlockNextLevel() {
    const int unlocked = UnlockedLevels();
    if (Prefs().GetInt(SELECTED_LEVEL, 0) == unlocked + 1) Prefs().SetIntMax(UNLOCKED_LEVEL, unlocked + 1);
}

bool MyLevelManager::IsLevelOpen(int level) {
    return level >= 1 && (level <= UnlockedLevels() + 1 || (level == openForReplay && FindLevel(level)));
}

int MyLevelManager::UnlockedLevels() { return std::clamp(Prefs().GetInt(UNLOCKED_LEVEL, 0), 0, kLevelCount - 1); }

}  // namespace progression
