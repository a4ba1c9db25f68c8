#include "ghost/ghost_ball.h"

#include <algorithm>
#include <utility>

#include "autoplay/live_game.h"
#include "camera/camera_follow.h"
#include "course/plane_gen.h"
#include "engine/core/world_shift.h"
#include "engine/render/sprite_renderer.h"
#include "engine/system/engine.h"
#include "engine/time/time.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "game/round.h"
#include "game/wind.h"
#include "ghost/ghost_holes.h"
#include "ghost/ghost_picture.h"
#include "ghost/ghost_switch.h"
#include "ghost/ghost_world.h"
#include "ghost/race.h"
#include "replay/game_archive.h"

namespace ghost {

using engine::Engine;
using engine::Time;
using game::GameState;

namespace {

constexpr float kBallRadius = 0.3f;  // drawn; its world takes the player's ball's own
constexpr int kSortingOrder = 9;     // behind the player's ball (10)
constexpr float kDepth = 5.05f;      // a little farther than the player's ball (z 5)

std::uint64_t PhysicsStep() { return static_cast<std::uint64_t>(Engine::Get().Physics().StepCount()); }

}  // namespace

GhostBall::GhostBall() = default;
GhostBall::~GhostBall() = default;

void GhostBall::OnEnable() {
    Engine::Get().FixedStep.Subscribe(this, [this](float dt) {
        if (world_ && Shown()) world_->Step(dt);
    });
    engine::WorldShift::Shifted.Subscribe(this, [this](engine::Vec3 offset) { shifted_ = shifted_ + offset.xy(); });
    // Turned off from the pause menu's settings: gone at once (on again, from the next hole).
    GhostSwitch::Changed.Subscribe(this, [this](bool on) {
        if (!on && !racing_) phase_ = Phase::None;
        Draw();
    });
}

void GhostBall::OnDisable() {
    Engine::Get().FixedStep.Unsubscribe(this);
    engine::WorldShift::Shifted.Unsubscribe(this);
    GhostSwitch::Changed.Unsubscribe(this);
}

void GhostBall::Start() {
    engine::GameObject* picture = Engine::Get().CreateObject("GhostPicture", &transform());
    picture_ = picture->AddComponent<engine::SpriteRenderer>();
    picture_->sprite = &GhostPicture(kBallRadius);
    picture_->sortingOrder = kSortingOrder;
    Draw();
}

engine::Vec2 GhostBall::Position() const { return world_ ? world_->Position() - shifted_ : engine::Vec2{}; }

void GhostBall::Update() {
    const game::GameManager* gm = game::GameManager::Instance();
    const game::Round* round = game::Round::Current();
    const GameState state = gm ? gm->GetGameState() : GameState::Prepare;
    // Before a game the ghost waits for one; paused, it holds still with the game's time.
    if (!round || state == GameState::Prepare || state == GameState::GameOver) {
        gameSeen_ = false;
        phase_ = Phase::None;
    }
    if (!round || state != GameState::Playing) {
        Draw();
        return;
    }
    if (!gameSeen_ || round->FirstStep() != gameFirstStep_) NewGame();
    const std::size_t hole = round->HoleStarts().size() - 1;
    if (hole != hole_) BeginHole(hole, round->FirstStep() + round->HoleStarts()[hole]);
    if (phase_ == Phase::Waiting && !TryBuildWorld()) {
        Draw();
        return;
    }
    if (phase_ == Phase::Playing) Play();
    if (phase_ == Phase::Fading) {
        alpha_ -= kShownAlpha * Time::deltaTime / kFadeSeconds;
        if (alpha_ <= 0) phase_ = Phase::None;
    }
    Draw();
}

void GhostBall::NewGame() {
    const game::Round& round = *game::Round::Current();
    gameSeen_ = true;
    gameFirstStep_ = round.FirstStep();
    toldTheLog_ = false;
    // A race's rival, else the best game of the day or the level kept in the save; a game being
    // watched again has none.
    rival_ = Race::TakeRival();
    racing_ = rival_.has_value();
    if (!rival_ && !game::Round::watching) {
        const replay::Mode mode = replay::GameArchive::CurrentMode();
        if (mode.kind != replay::ModeKind::Endless) rival_ = replay::GameArchive::Best(mode);
    }
    BeginHole(round.HoleStarts().size() - 1, round.FirstStep() + round.HoleStarts().back());
}

void GhostBall::BeginHole(std::size_t hole, std::uint64_t startStep) {
    hole_ = hole;
    holeStartStep_ = startStep;
    world_.reset();
    shots_.clear();
    nextShot_ = 0;
    alpha_ = 0;
    restSeconds_ = 0;
    outSeconds_ = -1;
    // The switch is read as each hole begins (it may be turned off from the pause menu's
    // settings); a race plays its rival whatever it says.
    if (rival_ && (racing_ || GhostSwitch::On())) shots_ = ShotsOfHole(*rival_, hole);
    phase_ = shots_.empty() ? Phase::None : Phase::Waiting;
}

// The ghost stands on the tee once the camera has arrived: the ground is then the hole's, as
// the player's ball sees it when it may first be struck.
bool GhostBall::TryBuildWorld() {
    const autoplay::LiveGame live = autoplay::LiveGame::Find();
    if (!live.Complete() || (live.follow && live.follow->isMoving) || !live.ball->canHit || live.segment->Sinking()) return false;
    world_ = std::make_unique<GhostWorld>(autoplay::ReadShotSetup(live, 0));
    // Said once a game, for whoever watches the log (the screen tour does).
    if (!std::exchange(toldTheLog_, true)) Engine::Get().Log(racing_ ? "ghost: racing the rival's shots" : "ghost: playing the best game's shots");
    shifted_ = {};
    phase_ = Phase::Playing;
    alpha_ = kShownAlpha;
    return true;
}

void GhostBall::Play() {
    GhostWorld& world = *world_;
    const game::Round* round = game::Round::Current();
    // As the game's ball: the hole's wind while off the ground, then the shot due on this step.
    if (!world.Grounded()) world.Push({-game::Wind::FramePush(round->HoleWind().Force(), Time::deltaTime), 0});
    const std::uint64_t sinceStart = PhysicsStep() - holeStartStep_;
    if (nextShot_ < shots_.size() && sinceStart >= shots_[nextShot_].releaseStep) {
        const game::Shot& shot = shots_[nextShot_++];
        world.Push(shot.direction * shot.force);
        restSeconds_ = 0;
        return;
    }
    if (world.Sunk() || world.Lost()) return StartFading();
    // Out past a side of the view: back on the tee after the course's pause, as the player's is.
    if (world.OutOfView()) {
        outSeconds_ = std::max(outSeconds_, 0.0f) + Time::deltaTime;
        if (outSeconds_ >= course::PlaneGen::kOutSeconds) {
            world.BackOnTee();
            outSeconds_ = -1;
        }
        return;
    }
    restSeconds_ = nextShot_ >= shots_.size() && world.Still() ? restSeconds_ + Time::deltaTime : 0;
    if (restSeconds_ >= kRestSeconds) StartFading();
}

void GhostBall::StartFading() { phase_ = Phase::Fading; }

void GhostBall::Draw() {
    if (!picture_) return;
    const bool shown = Shown() && alpha_ > 0;
    picture_->gameObject()->SetActive(shown);
    if (!shown) return;
    const engine::Vec2 p = Position();
    transform().SetPosition({p.x, p.y, kDepth});
    picture_->color = {1, 1, 1, std::clamp(alpha_, 0.0f, 1.0f)};
}

}  // namespace ghost
