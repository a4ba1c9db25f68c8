#include "ui/ui_manager.h"

#include "ads/ad_displayer.h"
#include "engine/system/engine.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "progression/my_level_manager.h"
#include "progression/score_manager.h"
#include "services/game_services.h"
#include "ui/game_summary.h"
#include "ui/premium_features_manager.h"
#include "sound/sound_manager.h"
#include "ui/utilities.h"

namespace ui {

using sound::SoundManager;

using game::GameState;

void UIManager::Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void UIManager::Awake() { RegisterInvokable(kShowGameOverUI, [this] { ShowGameOverUI(); }); }

void UIManager::OnEnable() {
    game::GameManager::GameStateChanged.Subscribe(
        this, [this](GameState now, GameState old) { GameManager_GameStateChanged(now, old); });
    progression::ScoreManager::ScoreUpdated.Subscribe(this, [this](int s) { OnScoreUpdated(s); });
}

void UIManager::OnDisable() {
    game::GameManager::GameStateChanged.Unsubscribe(this);
    progression::ScoreManager::ScoreUpdated.Unsubscribe(this);
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(this);
}

void UIManager::Start() {
    scoreAnimator = score ? score->gameObject()->GetComponent<engine::ui::Animator>() : nullptr;
    if (auto* gm = game::GameManager::Instance()) playerController = gm->playerController;
    Reset();
    ShowStartUI();
}

void UIManager::Update() {
    if (auto* keeper = progression::ScoreManager::Instance()) {
        if (score) score->SetNumber(keeper->Score());
        if (bestScore) bestScore->SetNumber(keeper->HighScore());
    }
    if (playerController && strokeRemainingText) strokeRemainingText->SetNumber(playerController->Hitcount());
    if (settingsUI && settingsUI->ActiveSelf()) {
        UpdateSoundButtons();
        UpdateMusicButtons();
    }
}

// ---- screens

void UIManager::Reset() {
    Show(header, false);
    Show(title, false);
    if (score) Show(score->gameObject(), false);
    Show(newBestScore, false);
    Show(playBtn, false);
    Show(bgHome, false);
    Show(menuButtons, false);
    Show(gameOverText, false);
    Show(summary, false);
    Show(strokeBox, false);
    Show(windBox, false);
    Show(leaderboardBtn, IsPremiumFeaturesEnabled());
    Show(settingsUI, false);
    Show(shareUI, false);
}

void UIManager::ShowStartUI() {
    Show(settingsUI, false);
    Show(bgHome, true);
    Show(header, true);
    Show(title, true);
    Show(playBtn, true);
    Show(restartBtn, false);
    Show(homeBtn, false);
    Show(menuButtons, true);
    Show(levelsbtn, true);
}

void UIManager::ShowGameUI() {
    Show(header, true);
    Show(title, false);
    if (score) Show(score->gameObject(), true);
    Show(playBtn, false);
    Show(bgHome, false);
    Show(menuButtons, false);
    Show(gameOverText, false);
    Show(summary, false);
    Show(strokeBox, true);
    Show(windBox, true);
    Show(levelsbtn, false);
}

void UIManager::ShowGameOverUI() {
    Show(header, true);
    Show(title, false);
    if (score) Show(score->gameObject(), true);
    auto* keeper = progression::ScoreManager::Instance();
    Show(newBestScore, keeper && keeper->HasNewHighScore());
    Show(strokeBox, false);
    Show(windBox, false);
    Show(levelsbtn, false);
    Show(playBtn, false);
    Show(bgHome, false);
    Show(restartBtn, true);
    Show(homeBtn, true);
    Show(menuButtons, true);
    Show(gameOverText, true);
    FillSummary();
    Show(summary, true);
    Show(settingsUI, false);
    if (IsPremiumFeaturesEnabled()) ShowShareUI();
}

void UIManager::FillSummary() {
    auto* figures = GameSummary::Instance();
    if (!figures) return;
    if (summaryHoles) summaryHoles->SetNumber(figures->Holes());
    if (summaryStrokes) summaryStrokes->SetNumber(figures->Strokes());
    if (summaryHolesInOne) summaryHolesInOne->SetNumber(figures->HolesInOne());
    if (summaryLongest) summaryLongest->SetText(FormatMetres(figures->LongestShot()));
}

void UIManager::ShowSettingsUI() {
    Show(settingsUI, true);
    Show(menuButtons, false);
}

void UIManager::HideSettingsUI() {
    Show(settingsUI, false);
    Show(menuButtons, true);
}

void UIManager::ShowShareUI() {
    // Sharing the last game's picture and clip comes with the share screen; until the scene
    // has one, there is nothing to show.
    if (!shareUI) return;
    Show(shareUI, true);
}

void UIManager::HideShareUI() { Show(shareUI, false); }

void UIManager::ShowRewardUI(int reward) {
    Show(rewardUI, true);
    if (rewardAmountText) rewardAmountText->SetNumber(reward);
    if (rewardUI)
        if (auto* pop = rewardUI->GetComponent<engine::ui::Animator>()) pop->SetTrigger("Reward");
}

void UIManager::HideRewardUI() { Show(rewardUI, false); }

void UIManager::UpdateSoundButtons() {
    bool off = SoundManager::Instance() && SoundManager::Instance()->IsSoundOff();
    Show(soundOnBtn, !off);
    Show(soundOffBtn, off);
}

void UIManager::UpdateMusicButtons() {
    bool off = SoundManager::Instance() && SoundManager::Instance()->IsMusicOff();
    Show(musicOnBtn, !off);
    Show(musicOffBtn, off);
}

bool UIManager::CloseTopPanel() {
    auto open = [](engine::GameObject* o) { return o && o->ActiveSelf(); };
    // The level choice's panels lie over everything else: a world's levels go back to the worlds.
    if (auto* levels = engine::Engine::Get().FindObjectOfType<progression::MyLevelManager>()) {
        if (open(levels->MyWorld1) || open(levels->MyWorld2)) {
            levels->back("worlds");
            return true;
        }
        if (open(levels->MyWorlds)) {
            levels->back("home");
            return true;
        }
    }
    if (open(rewardUI)) {
        HideRewardUI();
        return true;
    }
    if (open(shareUI)) {
        HideShareUI();
        return true;
    }
    if (open(settingsUI)) {
        HideSettingsUI();
        return true;
    }
    auto* gm = game::GameManager::Instance();
    if (gm && open(gm->pauseMenu)) {
        gm->PauseMenu();  // closes it and lets time run again
        return true;
    }
    return false;
}

bool UIManager::IsPremiumFeaturesEnabled() const {
    return PremiumFeaturesManager::Instance() && PremiumFeaturesManager::Instance()->enablePremiumFeatures;
}

// ---- handlers

void UIManager::StartGame() {
    if (auto* gm = game::GameManager::Instance()) gm->StartGame();
    Show(levelsbtn, false);
}

void UIManager::EndGame() {
    if (auto* gm = game::GameManager::Instance()) gm->GameOver();
    Show(levelsbtn, false);
}

void UIManager::RestartGame() {
    if (auto* gm = game::GameManager::Instance()) gm->RestartGame(0.2f);
    Show(levelsbtn, false);
}

void UIManager::GoHome() {
    if (auto* gm = game::GameManager::Instance()) gm->Back();
}

void UIManager::ToggleSound() {
    if (auto* s = SoundManager::Instance()) s->ToggleSound();
}

void UIManager::ToggleMusic() {
    if (auto* s = SoundManager::Instance()) s->ToggleMusic();
}

void UIManager::ShowLeaderboardUI() {
    if (services::GameServices::IsInitialized())
        services::GameServices::ShowLeaderboardUI();
    else
        services::GameServices::Initialize();
}

void UIManager::ShowAchievementsUI() {
    if (services::GameServices::IsInitialized())
        services::GameServices::ShowAchievementsUI();
    else
        services::GameServices::Initialize();
}

void UIManager::RateApp() { Utilities::RateApp(); }
void UIManager::OpenFacebookPage() { Utilities::OpenFacebookPage(); }
void UIManager::OpenTwitterPage() { Utilities::OpenTwitterPage(); }

void UIManager::ButtonClickSound() {
    if (auto* s = SoundManager::Instance()) s->PlaySound(s->button);
}

void UIManager::WatchVideoForCoins() {
    auto* ad = ads::AdDisplayer::Instance();
    if (!ad || !ad->CanShowRewardedAd()) return;
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Subscribe(this, [this] { OnCompleteRewardedAdToEarnCoins(); });
    ad->ShowRewardedAdToEarnCoins();
}

// ---- listeners

void UIManager::OnScoreUpdated(int) {
    if (scoreAnimator) scoreAnimator->Play("NewScore");
}

void UIManager::GameManager_GameStateChanged(GameState newState, GameState) {
    switch (newState) {
        case GameState::GameOver:
            Invoke(kShowGameOverUI, 1);
            break;
        case GameState::PreGameOver:
            engine::Engine::Get().Log("Reward To recover");
            if (auto* gm = game::GameManager::Instance(); gm && gm->TakeContinueOffer())
                if (auto* ad = ads::AdDisplayer::Instance()) ad->StartRewardCounter();
            break;
        case GameState::Playing:
            ShowGameUI();
            break;
        case GameState::Prepare:
        case GameState::Paused:
            break;
    }
}

void UIManager::OnCompleteRewardedAdToEarnCoins() {
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(this);
    if (auto* ad = ads::AdDisplayer::Instance()) ShowRewardUI(ad->rewardedCoins);
}

}  // namespace ui
