#pragma once
#include <functional>

#include "engine/core/object.h"
#include "game/game_state.h"
#include "ui/daily_widgets.h"
#include "ui/game_over_screen.h"
#include "ui/hud.h"
#include "ui/level_panels.h"
#include "ui/settings_panel.h"
#include "ui/share_panel.h"
#include "ui/start_screen.h"
#include "ui/video_note.h"

namespace game {
class GameManager;
}

namespace ui {

class LeaderboardScreen;
class RewardUIController;
class ScreenStack;

// The screen flow: which widgets show for the start, in-game and game-over screens, the
// settings panel and the reward screen; the texts kept current every frame; and the handlers
// the scene's buttons call.
class UIManager : public engine::Component {
public:
    static constexpr engine::DelayedCall kShowGameOverUI{"ShowGameOverUI"};
    static constexpr engine::DelayedCall kHideVideoNote{"HideVideoNote"};
    // The level's goal is reached with a sunk hole: the panel waits this long for its
    // celebration (the confetti, the strokes flying to their counter, the hop to the next tee).
    static constexpr engine::DelayedCall kShowMissionComplete{"ShowMissionComplete"};
    static constexpr float kMissionCompleteDelay = 1.5f;
    static constexpr float kVideoNoteSeconds = 2.5f;
    // The screen flow of the scene being played; null between scenes.
    static UIManager* Instance() { return instance_; }

    // Each screen's and panel's own widgets (any may be absent).
    StartScreen start;
    Hud hud;
    GameOverScreen gameOver;
    SettingsPanel settings;
    ContactPanel contact;
    LevelPanels levels;
    SharePanel share;
    VideoNote videoNote;
    DailyWidgets daily;
    // Shared by the start and game-over screens: the menu row, with the leaderboard's button,
    // shown only with the service extras.
    engine::GameObject* menuButtons = nullptr;
    engine::GameObject* leaderboardBtn = nullptr;
    // The world leaderboard SCORES opens; without one, the phone service's own leaderboard.
    LeaderboardScreen* worldBoard = nullptr;
    // The panels that own their behaviour: the reward screen (its RewardUIController) and the
    // pause menu.
    engine::GameObject* rewardUI = nullptr;
    engine::GameObject* pauseMenu = nullptr;

    ScreenStack* screens = nullptr;  // every panel opens and closes through it
    game::GameManager* gameController = nullptr;  // the game the screens start, end and pause

    // Screen operations.
    void Reset();
    void ShowStartUI();
    void ShowGameUI();
    void ShowGameOverUI();
    void ShowSettingsUI();
    // The LANGUAGE button: the next language, the scene built again in it with the settings open.
    void ChangeLanguage();
    // The TEXT SIZE button: the next size, the scene built again at it with the settings open.
    void ChangeTextSize();
    void HideSettingsUI();
    void ShowShareUI();
    void HideShareUI();
    // Opens the reward screen and plays its sequence for `reward` coins; `onCredited` runs once
    // they are in the wallet. False when the screen is busy with another reward.
    bool ShowRewardUI(int reward, std::function<void()> onCredited = {});
    void HideRewardUI();
    RewardUIController* RewardScreen() const;
    bool IsPremiumFeaturesEnabled() const;
    // The screenshot sharer holds a game to share and sharing is on.
    bool CanShare() const;
    // Closes the top-most panel (the screen stack's top); false on a bare screen.
    bool CloseTopPanel();
    // The level choice's panels.
    void OpenWorlds();
    void OpenWorld(int world);  // 1 or 2: its levels over the worlds
    void BackToWorlds();        // from a world's levels to the worlds
    void CloseWorlds();         // home from the worlds
    // Opens the pause menu and stops the game's time, or closes it and lets time run again.
    void TogglePause();
    bool IsPaused() const;

    // Button handlers.
    void StartGame();
    void EndGame();
    void RestartGame();
    // Back to the start screen of the endless game, as the pause menu's HOME does.
    void GoHome();
    // DAILY: today's round (UTC), from its first hole.
    void PlayDaily();
    void ToggleSound();
    void ToggleMusic();
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    // The links leave the game; each says on the link note what became of it.
    void RateApp();
    void ShowMoreGames();
    void OpenFacebookPage();
    void OpenTwitterPage();
    // Tries the support mail and opens the contact panel, which gives the address either way.
    void ContactUs();
    void HideContactUI();
    void CopySupportAddress();
    void ButtonClickSound();
    // The earn-coins video of the start screen: the listener goes on just before the request.
    void WatchVideoForCoins();
    // The daily gift's button: when a gift is due and the reward screen is free, it plays the
    // gift; the next gift moves an interval ahead once this one's coins are credited.
    void GrabDailyReward();
    // The character carousel's scene.
    void ShowCharacters();

    // Listeners.
    void OnScoreUpdated(int newScore);
    void OnGameStateChanged(game::GameState newState, game::GameState oldState);
    void OnCompleteRewardedAdToEarnCoins();
    void OnEarnCoinsVideoNotWatched();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // The bare screens, each with its own set of the shared widgets shown (ShowScreenWidgets).
    enum class Screen { Reset, Start, Game, GameOver };
    void ShowScreenWidgets(Screen screen);

    // Set by ChangeLanguage and ChangeTextSize for the screens built next: they open with the settings shown.
    static inline bool reopenSettings_ = false;
    bool copyingAddress_ = false;  // COPY on the contact panel waits for the clipboard's answer
    static inline UIManager* instance_ = nullptr;
};

}  // namespace ui
