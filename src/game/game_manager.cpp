/*
 * Runs one game as a chain of states. Start begins the round and prepares the start screen,
 * StartGame enters play, and the ball's death leads through GameOver and RecoverGame either to a
 * wait on the continue offer or to the final end. Each change goes through SetGameState, which
 * tells the ball, the listeners and the round in that order. A new game and the way back to the
 * start screen both reload the scene, and isRestart tells them apart.
 */
#include "game/game_manager.h"

#include "engine/core/world_shift.h"
#include "engine/physics/physics.h"
#include "engine/system/engine.h"
#include "engine/time/time.h"
#include "game/player_controller.h"
#include "services/mobile_services.h"
#include "sound/sound_manager.h"

namespace game {

using engine::Engine;
using engine::MinMaxCurve;
using engine::Time;
using engine::Vec3;

// Setting the state it already has does nothing, so the round hears BeginPlay once per entry, and
// hears it again when a continue leads from PreGameOver back to Playing.
void GameManager::SetGameState(GameState state) {
    if (state == gameState_) return;
    GameState old = gameState_;
    gameState_ = state;  // stored first: listeners already read the new value
    if (playerController) playerController->inPlay = state == GameState::Playing;
    GameStateChanged.Raise(state, old);
    // The round hears every entry into play and every game over from here, however it came.
    if (state == GameState::Playing) round.BeginPlay();
    else if (state == GameState::GameOver) round.End(RoundResult::Ending::GameOver);
}

void GameManager::Awake() {
    // The newest game controller always wins.
    if (instance_ && instance_ != this && !instance_->gameObject()->Destroyed())
        Engine::Get().DestroyImmediate(instance_->gameObject());
    instance_ = this;
    Round::SetCurrent(&round);
    velocity = fallingEffect ? &fallingEffect->velocityOverLifetime : nullptr;
    if (!services::MobileServices::IsInitialized()) services::MobileServices::Initialize();
}

void GameManager::OnEnable() {
    PlayerController::PlayerDied.Subscribe(this, [this] { GameOver(); });
    // A round of a set number of holes (the day's course) is over with its last hole: no continue.
    Round::ScoreChanged.Subscribe(this, [this](int score) {
        // With holesToPlay at 9, a score of 9 ends the game here; 0 sets no limit. The state test
        // keeps a late score from ending it twice.
        if (rules.holesToPlay > 0 && score >= rules.holesToPlay && gameState_ == GameState::Playing) GameOverCompletely();
    });
    // The hole's flag stands in the world; the course places it, the world's shift moves it.
    engine::WorldShift::Shifted.Subscribe(this, [this](Vec3 offset) {
        if (holeCheckPoint)
            holeCheckPoint->transform.SetPosition(holeCheckPoint->transform.Position() - Vec3{offset.x, offset.y, 0});
    });
}

void GameManager::OnDisable() {
    PlayerController::PlayerDied.Unsubscribe(this);
    Round::ScoreChanged.Unsubscribe(this);
    engine::WorldShift::Shifted.Unsubscribe(this);
}

void GameManager::OnDestroy() {
    GameSceneEnded.Raise(*this);
    // A controller already replaced by a newer one must not clear the pointers the newer one has
    // set.
    if (instance_ == this) instance_ = nullptr;
    if (Round::Current() == &round) Round::SetCurrent(nullptr);
}

void GameManager::Start() {
    Time::timeScale = 1;
    GameSceneStarted.Raise(*this);
    Time::targetFrameRate = targetFrameRate;
    round.Begin(rules, static_cast<std::uint64_t>(Engine::Get().Physics().StepCount()));
    PrepareGame();
    // curWindForce starts at 0, so UpdateEffect does nothing until a wind blows; until then the
    // vertical speed stays as set here, from -20 to 5 by default.
    if (velocity) velocity->y = MinMaxCurve::Between(falling.minFallingSpeed, falling.maxFallingSpeed);
}

void GameManager::Update() { UpdateEffect(); }

void GameManager::SetPlayerControllerEnabled(bool enabled) {
    engine::GameObject* player = Engine::Get().FindWithTag("Player");
    if (!player) return;
    if (auto* pc = player->GetComponent<PlayerController>()) pc->SetEnabled(enabled);
}

void GameManager::PrepareGame() {
    SetGameState(GameState::Prepare);
    SetPlayerControllerEnabled(false);
    if (playerController) playerController->HideAim();
    if (isRestart) {
        // Cleared at once: the flag is static, and left set it would skip the start screen after
        // the next reload too.
        isRestart = false;
        StartGame();  // the start screen is skipped
    }
}

void GameManager::StartGame() {
    // Opened before play begins, so RecoverGame can find an offer when the strokes run out.
    round.OpenContinueOffer();
    SetGameState(GameState::Playing);
    auto* sounds = sound::SoundManager::Instance();
    if (sounds && sounds->background.clip) sounds->PlayMusic(sounds->background, true);
    SetPlayerControllerEnabled(true);
}

void GameManager::GameOver() {
    RecoverGame();
}

void GameManager::RecoverGame() {
    if (round.ContinueOfferOpen())
        SetGameState(GameState::PreGameOver);
    else
        GameOverCompletely();
}

// Unlike StartGame, this opens no new offer and leaves the music as it is.
void GameManager::ContinueGame() {
    SetGameState(GameState::Playing);
}

void GameManager::GameOverCompletely() {
    auto* sounds = sound::SoundManager::Instance();
    if (sounds && sounds->background.clip) sounds->StopMusic();
    if (sounds) sounds->PlaySound(sounds->gameOver, {.special = true});
    SetGameState(GameState::GameOver);
    SetPlayerControllerEnabled(false);
    // Disabling the ball hides the arrow of a key aim only, so the arrow of a pointer drag is
    // hidden here.
    if (playerController) playerController->HideAim();
}

void GameManager::RestartGame(float delay) {
    isRestart = true;
    StartCoroutine(CRRestartGame(delay));
}

engine::Coroutine GameManager::CRRestartGame(float delay) {
    co_await engine::WaitForSeconds{delay};
    Engine::Get().ReloadScene();
}

void GameManager::SetPaused(bool paused) {
    if (playerController) playerController->SetEnabled(!paused);
    Time::timeScale = paused ? 0.0f : 1.0f;
}

void GameManager::Back() {
    // A game left part-way counts as played: it ends (and is posted) before the start screen.
    if (gameState_ == GameState::Playing || gameState_ == GameState::PreGameOver) SetGameState(GameState::GameOver);
    Engine::Get().ReloadScene();
}

// With the default ratio, a wind of 3 gives a sideways speed of -3 and a vertical one from -20 to
// 5; going back to 0 gives -20 to -10.
void GameManager::UpdateEffect() {
    float windForce = round.HoleWind().Force();
    if (windForce == curWindForce) return;
    float w = windForce * falling.ratioWithWindForce;
    if (velocity) {
        velocity->y = MinMaxCurve::Between(falling.minFallingSpeed, w == 0 ? falling.minFallingSpeed * 0.5f : falling.maxFallingSpeed);
        velocity->x = MinMaxCurve::Between(-w, -w);
    }
    curWindForce = windForce;
}

}  // namespace game
