#include "game/game_manager.h"

#include "ads/ad_displayer.h"
#include "engine/system/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/time/time.h"
#include "game/player_controller.h"
#include "progression/score_manager.h"
#include "services/mobile_services.h"
#include "ui/sound_manager.h"
#include "ui/ui_manager.h"

namespace game {

using engine::Engine;
using engine::MinMaxCurve;
using engine::Time;

void GameManager::SetGameState(GameState state) {
    if (state == gameState_) return;
    GameState old = gameState_;
    gameState_ = state;  // stored first: listeners already read the new value
    GameStateChanged.Raise(state, old);
}

void GameManager::Awake() {
    // The newest game controller always wins.
    if (instance_ && instance_ != this && !instance_->gameObject()->Destroyed())
        Engine::Get().DestroyImmediate(instance_->gameObject());
    instance_ = this;
    velocity = fallingEffect ? &fallingEffect->velocityOverLifetime : nullptr;
    if (!services::MobileServices::IsInitialized()) services::MobileServices::Initialize();
}

void GameManager::OnEnable() {
    PlayerController::PlayerDied.Subscribe(this, [this] { GameOver(); });
}

void GameManager::OnDisable() { PlayerController::PlayerDied.Unsubscribe(this); }

void GameManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void GameManager::Start() {
    Time::timeScale = 1;
    if (pauseMenu) pauseMenu->SetActive(false);
    if (pauseBtn) pauseBtn->SetActive(false);
    HandOverContinueOffer();
    Time::targetFrameRate = targetFrameRate;
    if (auto* score = progression::ScoreManager::Instance()) score->Reset();
    PrepareGame();
    if (velocity) velocity->y = MinMaxCurve::Between(minFallingSpeed, maxFallingSpeed);
}

void GameManager::Update() { UpdateEffect(); }

void GameManager::HandOverContinueOffer() {
    ads::AdDisplayer* ad = ads::AdDisplayer::Instance();
    if (!ad) return;
    Engine& e = Engine::Get();
    ad->rewardBtn = e.FindWithTag("RewardBtn");
    engine::GameObject* text = e.FindWithTag("CountDownText");
    ad->countDownText = text ? text->GetComponent<engine::ui::Text>() : nullptr;
    ad->pc = playerController;
    if (ad->rewardBtn) ad->rewardBtn->SetActive(false);
    ad->countForReward = 5;
    if (ad->rewardBtn)
        if (auto* button = ad->rewardBtn->GetComponent<engine::ui::Button>())
            button->onClick.Subscribe(this, [] {
                if (auto* displayer = ads::AdDisplayer::Instance()) displayer->ShowRewardedAdToRecoverLostGame();
            });
}

void GameManager::SetPlayerControllerEnabled(bool enabled) {
    engine::GameObject* player = Engine::Get().FindWithTag("Player");
    if (!player) return;
    if (auto* pc = player->GetComponent<PlayerController>()) pc->SetEnabled(enabled);
}

void GameManager::PrepareGame() {
    SetGameState(GameState::Prepare);
    SetPlayerControllerEnabled(false);
    if (dragArrow) dragArrow->SetActive(false);
    if (isRestart) {
        isRestart = false;
        StartGame();  // the start screen is skipped
    }
}

void GameManager::StartGame() {
    for (auto* panel : {worlds, world1, world2})
        if (panel) panel->SetActive(false);
    if (pauseBtn) pauseBtn->SetActive(true);
    SetGameState(GameState::Playing);
    auto* sound = ui::SoundManager::Instance();
    if (sound && sound->background.clip) sound->PlayMusic(sound->background, true);
    SetPlayerControllerEnabled(true);
}

void GameManager::GameOver() {
    if (pauseBtn) pauseBtn->SetActive(false);
    RecoverGame();
}

void GameManager::RecoverGame() {
    if (ui::UIManager::canShowRewardAndRecoverBtn)
        SetGameState(GameState::PreGameOver);
    else
        GameOverCompletely();
}

void GameManager::GameOverCompletely() {
    auto* sound = ui::SoundManager::Instance();
    if (sound && sound->background.clip) sound->StopMusic();
    if (sound) sound->PlaySound(sound->gameOver, true, true, 1.0f);
    SetGameState(GameState::GameOver);
    SetPlayerControllerEnabled(false);
    if (dragArrow) dragArrow->SetActive(false);
}

void GameManager::RestartGame(float delay) {
    isRestart = true;
    StartCoroutine(CRRestartGame(delay));
}

engine::Coroutine GameManager::CRRestartGame(float delay) {
    co_await engine::WaitForSeconds{delay};
    Engine::Get().ReloadScene();
}

void GameManager::PauseMenu() {
    if (!pauseMenu) return;
    if (pauseMenu->ActiveSelf()) {
        pauseMenu->SetActive(false);
        Time::timeScale = 1;
        if (playerController) playerController->SetEnabled(true);
    } else {
        if (playerController) playerController->SetEnabled(false);
        pauseMenu->SetActive(true);
        Time::timeScale = 0;
    }
}

void GameManager::Back() { Engine::Get().ReloadScene(); }

void GameManager::UpdateEffect() {
    if (windForce == curWindForce) return;
    float w = windForce * ratioWithWindForce;
    if (velocity) {
        velocity->y = MinMaxCurve::Between(minFallingSpeed, w == 0 ? minFallingSpeed * 0.5f : maxFallingSpeed);
        velocity->x = MinMaxCurve::Between(-w, -w);
    }
    curWindForce = windForce;
}

}  // namespace game
