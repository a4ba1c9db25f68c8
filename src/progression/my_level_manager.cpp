#include "progression/my_level_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "progression/course_theme.h"
#include "progression/score_manager.h"

namespace progression {

namespace {

engine::PreferenceStore& Prefs() { return engine::Engine::Get().Preferences(); }

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void MyLevelManager::Start() {
    Show(levelsbtn, false);
    const int selected = Prefs().GetInt(SELECTED_LEVEL, 0);
    if (selected == 0) ApplyTheme(Theme::Snow);
    // The course wears the stored level's look from the first frame, so it gets that world's
    // hills too: the terrain is built after this start, from levelComplicated.
    if (auto* gm = game::GameManager::Instance(); gm && FindLevel(selected)) gm->levelComplicated = LevelComplicatedFor(selected);
    const int unlocked = UnlockedLevels();
    for (size_t i = 0; i < lockedimages.size(); ++i) Show(lockedimages[i], static_cast<int>(i) > unlocked);
    if (int level = std::exchange(levelToPlay, 0); level != 0) LevelSelection(level);
}

void MyLevelManager::Update() {
    // The look follows the stored level, whoever chose it and whenever.
    // The stored level is read again only after a write to the store: the same answer otherwise,
    // and a read every frame cost more than the rest of the frame's scripts.
    if (Prefs().WriteCount() != selectedReadAt_ || selectedReadAt_ == kNeverRead) {
        selectedReadAt_ = Prefs().WriteCount();
        selectedLevel_ = Prefs().GetInt(SELECTED_LEVEL, 0);
    }
    if (std::optional<Theme> theme = ThemeFor(selectedLevel_)) ApplyTheme(*theme);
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
    if (theme == Theme::Desert)
        look->changebgdesert();
    else
        look->changebgsnow();
}

void MyLevelManager::worldsbtn() { Show(MyWorlds, false); }
void MyLevelManager::world1btn() { Show(MyWorld1, true); }
void MyLevelManager::world2btn() { Show(MyWorld2, true); }

void MyLevelManager::back(std::string_view action) {
    if (action == "home") {
        Show(MyWorlds, false);
    } else if (action == "worlds") {
        Show(MyWorlds, true);
        Show(MyWorld1, false);
        Show(MyWorld2, false);
    }
}

void MyLevelManager::LevelSelection(int LevelNo) {
    Prefs().SetInt(SELECTED_LEVEL, LevelNo);
    CurrentLevel = LevelNo;
    if (auto* gm = game::GameManager::Instance())
        gm->levelComplicated = LevelComplicatedFor(Prefs().GetInt(SELECTED_LEVEL, LevelNo));
}

void MyLevelManager::restart() { engine::Engine::Get().ReloadScene(); }

void MyLevelManager::PlayLevel(int LevelNo) {
    LevelSelection(LevelNo);
    levelToPlay = LevelNo;
    if (auto* gm = game::GameManager::Instance()) gm->RestartGame(0.2f);
}

void MyLevelManager::myscoresftn() {
    auto* keeper = ScoreManager::Instance();
    std::optional<int> goal = LevelGoal(CurrentLevel);
    // Equality: points come one at a time, so the panel shows the moment the goal is reached.
    if (keeper && goal && keeper->Score() == *goal) Show(MissionComplete, true);
}

void MyLevelManager::MyMissionComplete() {
    const int unlocked = UnlockedLevels();
    if (Prefs().GetInt(SELECTED_LEVEL, 0) == unlocked + 1) Prefs().SetIntMax(UNLOCKED_LEVEL, unlocked + 1);
}

bool MyLevelManager::IsLevelOpen(int level) { return level >= 1 && level <= UnlockedLevels() + 1; }

int MyLevelManager::UnlockedLevels() { return std::clamp(Prefs().GetInt(UNLOCKED_LEVEL, 0), 0, kLevelCount - 1); }

}  // namespace progression
