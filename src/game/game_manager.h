#pragma once
#include "engine/core/event.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "game/course_def.h"
#include "game/falling_effect_def.h"
#include "game/game_state.h"
#include "game/round.h"

namespace game {

class PlayerController;

// The game controller: the state of the game, the tuning values everything else reads, and the
// flow of a game (prepare, start, continue or end, restart, pause, back to the start screen).
class GameManager : public engine::Component {
public:
    static GameManager* Instance() { return instance_; }
    static inline engine::Event<GameState, GameState> GameStateChanged;  // (new state, old state)
    // A game scene has started: the services that outlive the scene (the continue offer, the
    // score keeper) take up this scene's objects and a fresh game.
    static inline engine::Event<GameManager&> GameSceneStarted;
    // The scene's game controller is going with its scene: whoever took it up lets go of it.
    static inline engine::Event<GameManager&> GameSceneEnded;
    // A restart has been asked for: survives the scene reload and is consumed by PrepareGame.
    static inline bool isRestart = false;

    // "Set the target frame rate for this game"
    int targetFrameRate = 30;

    // "Ground Config"
    CourseDef course;  // how the terrain is laid out
    engine::GameObject* holeCheckPoint = nullptr;  // marker at the bottom of the hole being played

    // "Gameplay Config"
    RoundRules rules;  // the strokes, the sunk hole's award, the continue and the wind's range
    Round round;  // the game in progress

    FallingEffectDef falling;  // how the falling particles drift with the wind

    // "Object References"
    PlayerController* playerController = nullptr;
    engine::ParticleSystem* fallingEffect = nullptr;

    GameState GetGameState() const { return gameState_; }
    void SetGameState(GameState state);

    void PrepareGame();
    void StartGame();
    void GameOver();
    void RecoverGame();
    // The continue was taken: the same game plays on, with its pause button back.
    void ContinueGame();
    void GameOverCompletely();
    void RestartGame(float delay);
    // Stops the game's time and the ball for the pause menu, or lets them run again.
    void SetPaused(bool paused);
    void Back();
    void UpdateEffect();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Coroutine CRRestartGame(float delay);
    void SetPlayerControllerEnabled(bool enabled);

    static inline GameManager* instance_ = nullptr;
    GameState gameState_ = GameState::Prepare;
    float curWindForce = 0;  // the wind the falling particles were last set for
    engine::ParticleSystem::VelocityOverLifetime* velocity = nullptr;
};

}  // namespace game
