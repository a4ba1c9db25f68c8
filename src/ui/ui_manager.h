#pragma once
#include <functional>

#include "engine/core/object.h"
#include "game/game_state.h"

namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui
namespace game {
class PlayerController;
}

namespace ui {

class RewardUIController;
class ScreenStack;
class ShareUIController;
class StatusNote;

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

    // Scene references (any may be absent).
    engine::GameObject* header = nullptr;
    engine::GameObject* title = nullptr;
    engine::GameObject* bgHome = nullptr;
    engine::ui::Text* score = nullptr;
    engine::ui::Text* bestScore = nullptr;
    engine::ui::Text* strokeRemainingText = nullptr;
    engine::GameObject* strokeBox = nullptr;
    engine::GameObject* windBox = nullptr;
    engine::GameObject* newBestScore = nullptr;
    engine::GameObject* playBtn = nullptr;
    engine::GameObject* restartBtn = nullptr;
    engine::GameObject* homeBtn = nullptr;  // beside RESTART: back to the start screen
    engine::GameObject* menuButtons = nullptr;
    engine::GameObject* gameOverText = nullptr;
    // The game's figures on the game-over screen, filled from the game summary as it shows.
    engine::GameObject* summary = nullptr;
    engine::ui::Text* summaryHoles = nullptr;
    engine::ui::Text* summaryStrokes = nullptr;
    engine::ui::Text* summaryHolesInOne = nullptr;
    engine::ui::Text* summaryLongest = nullptr;
    engine::GameObject* rewardUI = nullptr;  // carries the RewardUIController
    // The daily gift's button on the start screen and its line with the time left.
    engine::GameObject* giftBtn = nullptr;
    engine::ui::Text* giftTimeText = nullptr;
    // A short note for an earn-coins video that was not watched to its end.
    engine::GameObject* videoNote = nullptr;
    engine::ui::Text* videoNoteText = nullptr;
    engine::GameObject* settingsUI = nullptr;
    engine::GameObject* soundOnBtn = nullptr;
    engine::GameObject* soundOffBtn = nullptr;
    engine::GameObject* musicOnBtn = nullptr;
    engine::GameObject* musicOffBtn = nullptr;
    engine::GameObject* levelsbtn = nullptr;
    // The level choice's panels: the worlds, and each world's levels over them.
    engine::GameObject* worldsUI = nullptr;
    engine::GameObject* world1UI = nullptr;
    engine::GameObject* world2UI = nullptr;
    engine::GameObject* missionCompleteUI = nullptr;  // over play once a level's goal is reached
    engine::GameObject* pauseMenu = nullptr;
    engine::GameObject* pauseBtn = nullptr;  // in the header: shown while a game is played
    engine::GameObject* leaderboardBtn = nullptr;
    engine::GameObject* shareUI = nullptr;
    ShareUIController* shareUIController = nullptr;  // receives the picture and clip to share
    engine::GameObject* shareBtn = nullptr;  // on the game-over screen: opens the share screen again
    // The contact panel over the settings: the support address, always readable, with COPY.
    engine::GameObject* contactUI = nullptr;
    engine::ui::Text* supportAddressText = nullptr;
    // Says what a link or COPY did, since the page opens in another program or not at all.
    StatusNote* linkNote = nullptr;
    StatusNote* contactNote = nullptr;  // the same on the contact panel, for COPY

    ScreenStack* screens = nullptr;  // every panel above opens and closes through it

    // Filled at start-up.
    engine::ui::Animator* scoreAnimator = nullptr;
    game::PlayerController* playerController = nullptr;

    // Screen operations.
    void Reset();
    void ShowStartUI();
    void ShowGameUI();
    void ShowGameOverUI();
    void ShowSettingsUI();
    void HideSettingsUI();
    void ShowShareUI();
    void HideShareUI();
    // Opens the reward screen and plays its sequence for `reward` coins; `onCredited` runs once
    // they are in the wallet. False when the screen is busy with another reward.
    bool ShowRewardUI(int reward, std::function<void()> onCredited = {});
    void HideRewardUI();
    RewardUIController* RewardScreen() const;
    void UpdateSoundButtons();
    void UpdateMusicButtons();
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
    // The button of a level (1 to 10) on its world's panel, or null.
    engine::GameObject* LevelRow(int level) const;

    // Button handlers.
    void StartGame();
    void EndGame();
    void RestartGame();
    // Back to the start screen, as the pause menu's HOME does.
    void GoHome();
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
    void FillSummary();
    void UpdateGiftTime();
    float giftTimeRefresh_ = 0;  // seconds until the gift's time left is read again
    bool copyingAddress_ = false;  // COPY on the contact panel waits for the clipboard's answer
    static inline UIManager* instance_ = nullptr;
};

}  // namespace ui
