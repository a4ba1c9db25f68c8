#pragma once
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

class StatusNote;

// The screen flow: which widgets show for the start, in-game and game-over screens, the
// settings panel and the reward screen; the texts kept current every frame; and the handlers
// the scene's buttons call.
class UIManager : public engine::Component {
public:
    static constexpr engine::DelayedCall kShowGameOverUI{"ShowGameOverUI"};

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
    engine::GameObject* rewardUI = nullptr;
    engine::ui::Text* rewardAmountText = nullptr;  // the coins shown on the reward screen
    engine::GameObject* settingsUI = nullptr;
    engine::GameObject* soundOnBtn = nullptr;
    engine::GameObject* soundOffBtn = nullptr;
    engine::GameObject* musicOnBtn = nullptr;
    engine::GameObject* musicOffBtn = nullptr;
    engine::GameObject* levelsbtn = nullptr;
    engine::GameObject* leaderboardBtn = nullptr;
    engine::GameObject* shareUI = nullptr;
    // The contact panel over the settings: the support address, always readable, with COPY.
    engine::GameObject* contactUI = nullptr;
    engine::ui::Text* supportAddressText = nullptr;
    // Says what a link or COPY did, since the page opens in another program or not at all.
    StatusNote* linkNote = nullptr;
    StatusNote* contactNote = nullptr;  // the same on the contact panel, for COPY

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
    void ShowRewardUI(int reward);
    void HideRewardUI();
    void UpdateSoundButtons();
    void UpdateMusicButtons();
    bool IsPremiumFeaturesEnabled() const;
    // Closes the top-most panel (reward screen, share screen, settings, pause menu); false when
    // none is open.
    bool CloseTopPanel();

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

    // Listeners.
    void OnScoreUpdated(int newScore);
    void GameManager_GameStateChanged(game::GameState newState, game::GameState oldState);
    void OnCompleteRewardedAdToEarnCoins();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    static void Show(engine::GameObject* o, bool shown);
    void FillSummary();
};

}  // namespace ui
