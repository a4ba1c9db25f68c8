#pragma once
// The screens of the Main scene, one builder each. BuildScreens calls them in the order their
// widgets are made: later widgets draw over earlier ones and take the pointer first.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace progression {
class MyLevelManager;
}
namespace ui {
class AchievementToast;
class LevelProgress;
class MenuRowPlacement;
class UIManager;
}

namespace scenes {

// What runs the screens: the switch for the service extras, the back key, the rewarded videos,
// and the screen flow itself, which it returns.
ui::UIManager* BuildScreenFlow();

// ---- on the heads-up canvas
// The start screen: the shade over the course, the title with the play button, the menu row.
void BuildHomeBackdrop(engine::Transform& canvas, ui::UIManager* flow);
void BuildTitle(engine::Transform& canvas, ui::UIManager* flow);
ui::MenuRowPlacement* BuildMenuButtons(engine::Transform& canvas, ui::UIManager* flow);
// Under the play button: the daily gift and the characters (they show with the title).
void BuildGiftAndCharacterButtons(ui::UIManager* flow);
// DAILY above the title, and the day's card on the game-over screen (screen_daily.cpp).
void BuildDailyButton(ui::UIManager* flow);
// The watch of a replay (REPLAY, the speeds, SKIP, BACK) and WATCH and WATCH BEST on the
// game-over screen (screen_watch.cpp).
void BuildWatchControls(engine::Transform& canvas, ui::UIManager* flow);
void BuildDailyCard(engine::Transform& canvas, ui::UIManager* flow);
// The in-game display: the header (best score, pause button, which it returns), the score,
// the strokes left and the wind.
engine::GameObject* BuildHeader(engine::Transform& canvas, ui::UIManager* flow);
void BuildScore(engine::Transform& canvas, ui::UIManager* flow);
void BuildStrokeBox(engine::Transform& canvas, ui::UIManager* flow);
void BuildWindBox(engine::Transform& canvas, ui::UIManager* flow);
// The wallet's balance, shown on the start screen and in play.
void BuildCoinCounter(engine::Transform& canvas);
// A level's goal and progress in play, and "NEW BEST!" the moment the best is beaten.
ui::LevelProgress* BuildLevelProgress(engine::Transform& canvas);
void BuildNewBestCallout(engine::Transform& canvas);
// The note that shows a new achievement for a moment during play, under the boxes.
ui::AchievementToast* BuildAchievementToast(engine::Transform& canvas);
// The game-over caption, the new-best badge, the game's figures, and the restart and home
// buttons.
void BuildGameOver(engine::Transform& canvas, ui::UIManager* flow);
// The continue offer: a video for more strokes, while the count runs down.
void BuildContinueOffer(engine::Transform& canvas, ui::UIManager* flow);

// ---- on the overlay canvas
// The level choice: the worlds panel, a panel of five levels for each world with their locks,
// the mission-complete panel, and the level manager that runs them.
struct LevelPanels {
    engine::GameObject* worlds = nullptr;
    engine::GameObject* world1 = nullptr;
    engine::GameObject* world2 = nullptr;
    progression::MyLevelManager* levels = nullptr;
};
LevelPanels BuildLevelPanels(engine::Transform& canvas, ui::UIManager* flow);
// The start screen's LEVELS button, which opens the worlds panel.
void BuildLevelsButton(engine::Transform& canvas, ui::UIManager* flow);
void BuildSettingsPanel(engine::Transform& canvas, ui::UIManager* flow);
// The support address with COPY, over the settings panel.
void BuildContactPanel(engine::Transform& canvas, ui::UIManager* flow);
// The name on the world leaderboard, over the settings panel (ONLINE opens it).
void BuildOnlineNamePanel(engine::Transform& canvas, ui::UIManager* flow);
// The world leaderboard (SCORES opens it): TODAY and ALL TIME, their rows with WATCH.
void BuildLeaderboard(engine::Transform& canvas, ui::UIManager* flow);
// Hands the board the name panel (made after it, so that it opens over the board).
void LinkLeaderboardToNamePanel(ui::UIManager* flow);
engine::GameObject* BuildPauseMenu(engine::Transform& canvas, ui::UIManager* flow);
void BuildRewardPanel(engine::Transform& canvas, ui::UIManager* flow);
// The short note that an earn-coins video paid nothing.
void BuildVideoNote(engine::Transform& canvas, ui::UIManager* flow);
// The share screen over the game-over screen, with the sharer that records the game for it.
void BuildSharePanel(engine::Transform& canvas, ui::UIManager* flow);
// The sign that F12 took a picture, over everything: a white flash and where the file went.
void BuildScreenshotNotice();

}  // namespace scenes
