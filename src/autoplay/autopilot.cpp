#include "autoplay/autopilot.h"

#include <algorithm>

#include "autoplay/live_game.h"
#include "course/plane_gen.h"
#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/ui_rect.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "progression/my_level_manager.h"
#include "game/round.h"
#include "services/review_prompt.h"
#include "services/service_host.h"
#include "ui/level_button.h"
#include "ui/ui_manager.h"

namespace autoplay {

using engine::Engine;
using engine::Time;
using engine::Vec2;
using game::GameState;

namespace {

constexpr float kScreenMargin = 6;      // pixels a drag keeps from the edges of the view
// Game seconds a screen stays up before its button is pressed, so that a person watching sees it.
constexpr double kStartScreenWait = 1;
constexpr double kGameOverWait = 1.5;  // it shows a second after the game has ended
constexpr double kContinueWait = 1;
constexpr double kGoalWait = 1;         // the mission-complete panel, before the run ends
constexpr double kPromptWait = 1;       // the rating prompt, before it is answered
constexpr double kSettleLimit = 5;      // shoot anyway when the ball creeps on this long
constexpr double kStallLimit = 120;     // no shot, hole or change of state for this long: stuck
// Shots in a row that all ended back where they were played from: stuck too, though each was
// charged (a game that ran out of strokes would have ended long before).
constexpr int kMostRepeats = 30;
constexpr float kSameSpot = 0.1f;       // world units between two rests that count as one spot (a third of the ball)

// Moves the press so that the press and the release both lie inside the view.
Vec2 FitOnScreen(Vec2 press, Vec2 drag, float width, float height) {
    auto fit = [](float p, float d, float size) {
        float lo = kScreenMargin, hi = size - kScreenMargin;
        float a = std::min(p, p + d), b = std::max(p, p + d);
        if (a < lo) p += lo - a;
        else if (b > hi) p -= b - hi;
        return p;
    };
    return {fit(press.x, drag.x, width), fit(press.y, drag.y, height)};
}

// Where to press for a drag: by the ball, as a person would, unless a button or panel of the
// screens lies there and would take the gesture from the course; then somewhere free.
Vec2 PressPoint(Vec2 ball, Vec2 drag, float width, float height) {
    const Vec2 tries[] = {ball, {width * 0.5f, height * 0.5f}, {width * 0.5f, height * 0.3f},
                          {width * 0.5f, height * 0.7f}, {width * 0.25f, height * 0.5f}, {width * 0.75f, height * 0.5f}};
    for (Vec2 t : tries) {
        Vec2 press = FitOnScreen(t, drag, width, height);
        if (!engine::ui::PointerDispatch::HitTest(press).Any()) return press;
    }
    return FitOnScreen(ball, drag, width, height);
}

}  // namespace

Autopilot::Autopilot(const AutopilotConfig& config)
    : config_(config), chooser_(config.seed, config.skill, config.maxSimulations) {
    course::PlaneGen::BallOut.Subscribe(this, [this](float) { shotWentOut_ = true; });
}

Autopilot::~Autopilot() { course::PlaneGen::BallOut.Unsubscribe(this); }

void Autopilot::BeforeFrame(Engine& engine) {
    if (finished_) return;
    Observe(engine);
    Play(engine);
}

void Autopilot::Observe(Engine& engine) {
    // The physics time the engine carries into the next frame, as the trial shots must too.
    stepPhase_ = static_cast<double>(engine.FixedStepFraction()) * Time::fixedDeltaTime;

    if (step_ == Step::Released) {
        LiveGame g = LiveGame::Find();
        bool taken = g.manager && g.manager->round.Strokes() == hitcountBefore_ - 1;
        ++(taken ? stats_.strokes : stats_.refusedShots);
        lastShotTaken_ = taken;
        lastProgress_ = Time::time;
        step_ = Step::Waiting;
    }
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm) return;
    GameState state = gm->GetGameState();
    if (state != lastState_) {
        // A game starts from the start screen or, after a restart, straight from the one that
        // ended; back from the continue offer it is the same game.
        if (state == GameState::Playing && lastState_ != GameState::PreGameOver) ++stats_.games;
        lastState_ = state;
        stepSince_ = Time::time;
        lastProgress_ = Time::time;
        lastShotFrom_.reset();
        shootableSince_.reset();
        if (step_ != Step::Tapping && step_ != Step::Dragging) step_ = Step::Waiting;
    }
    if (const game::Round* round = game::Round::Current()) {
        int s = round->Score();
        if (s > lastScore_) {
            stats_.holesSunk += s - lastScore_;
            lastProgress_ = Time::time;
            lastShotFrom_.reset();  // a new tee
        }
        lastScore_ = s;  // a new game starts again from 0
        if (round->Shots().size() != shotsSeen_) {
            if (!config_.takeShots && round->Shots().size() > shotsSeen_) {
                stats_.strokes += static_cast<int>(round->Shots().size() - shotsSeen_);
                lastProgress_ = Time::time;
            }
            shotsSeen_ = round->Shots().size();
        }
    }
}

void Autopilot::Play(Engine& engine) {
    engine::Input& input = engine.GetInput();
    if (step_ == Step::Tapping) {
        input.PointerUp(tapPixel_);
        step_ = Step::Waiting;
        return;
    }
    const ui::UIManager* flow = engine.FindObjectOfType<ui::UIManager>();
    const bool goalShown =
        config_.level > 0 && flow && flow->levels.missionComplete && flow->levels.missionComplete->ActiveSelf();
    if (!goalShown) goalSince_.reset();
    else if (!goalSince_) goalSince_ = Time::time;
    if (goalShown && Time::time - *goalSince_ >= kGoalWait)
        stats_.end = AutopilotStats::End::Goal;
    else if (config_.holes > 0 && stats_.holesSunk >= config_.holes) stats_.end = AutopilotStats::End::Holes;
    else if (Time::time - lastProgress_ > kStallLimit || repeats_ >= kMostRepeats) stats_.end = AutopilotStats::End::Stalled;
    if (stats_.end != AutopilotStats::End::Running) {
        if (step_ == Step::Dragging) input.PointerUp(release_);
        finished_ = true;
        return;
    }
    if (goalShown) return;  // the panel is being looked at
    // The store's rating prompt covers the game until it is answered: "Later", with the back key.
    services::ServiceHost* host = services::ServiceHost::Find();
    if (host && host->Review().IsOpen()) {
        if (!promptSince_) promptSince_ = Time::time;
        if (Time::time - *promptSince_ >= kPromptWait) {
            if (step_ == Step::Dragging) input.PointerUp(release_);
            step_ = Step::Waiting;
            input.BackKey();
        }
        return;
    }
    promptSince_.reset();
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm) return;
    if (step_ == Step::Dragging && gm->GetGameState() != GameState::Playing) {
        input.PointerUp(release_);  // the game moved on under the drag: let go
        step_ = Step::Waiting;
    }
    double inState = Time::time - stepSince_;
    switch (gm->GetGameState()) {
        case GameState::Prepare:
            if (inState < kStartScreenWait) return;
            if (config_.level > 0)
                ChooseLevel(engine);
            else
                TapStartScreen(engine);
            return;
        case GameState::GameOver:
            if (config_.stopAtGameOver) {
                stats_.end = AutopilotStats::End::GameOver;
                finished_ = true;
            } else if (inState >= kGameOverWait) {
                // A share screen opened over the game-over screen would take the tap: it is closed
                // first, with the back key, as a person would.
                if (const ui::UIManager* flow = engine.FindObjectOfType<ui::UIManager>();
                    flow && flow->share.panel && flow->share.panel->ActiveInHierarchy()) {
                    input.BackKey();
                    stepSince_ = Time::time;
                    return;
                }
                // A restarted game has no level chosen; a level is chosen again from the start screen.
                if (config_.level > 0)
                    TapHome(engine);
                else
                    TapRestart(engine);
            }
            return;
        case GameState::PreGameOver:
            if (config_.tapContinue && inState >= kContinueWait) TapContinueButton(engine);
            return;
        default:
            break;
    }

    LiveGame g = LiveGame::Find();
    switch (step_) {
        case Step::Waiting:
            if (config_.takeShots && MayShoot(g)) {
                step_ = Step::Aiming;
                stepSince_ = Time::time;
                if (!shootableSince_) shootableSince_ = Time::time;
            }
            break;
        case Step::Aiming: {
            // A ball creeping down a gentle slope may be let go and taken back by the game's rest
            // test many times: the settle limit runs from the first time it could be shot, so
            // that it is shot where it creeps rather than waited for until it stops.
            const double waited = Time::time - stepSince_;
            const bool settled = BallStill(g) || Time::time - shootableSince_.value_or(Time::time) >= kSettleLimit;
            if (!MayShoot(g)) step_ = Step::Waiting;
            else if (waited >= config_.aimPause && settled) BeginShot(engine);
            break;
        }
        case Step::Dragging:
            DragFrame(engine);
            break;
        case Step::Released:
        case Step::Tapping:
            break;  // both end in Observe and at the top of Play
    }
}

void Autopilot::Tap(Engine& engine, Vec2 pixel) {
    tapPixel_ = pixel;
    engine.GetInput().PointerDown(pixel);  // released in the next frame
    step_ = Step::Tapping;
    stepSince_ = Time::time;  // a screen that stays up after the tap is tapped again only later
}

void Autopilot::TapButton(Engine& engine, const engine::GameObject* button) {
    const engine::ui::UIRect* rect = button ? button->GetComponent<engine::ui::UIRect>() : nullptr;
    if (rect && button->ActiveInHierarchy())
        Tap(engine, rect->ScreenBounds().Center());
    else
        Tap(engine, {engine.ScreenWidth() * 0.5f, engine.ScreenHeight() * 0.5f});  // a screen without it: tap its middle
}

void Autopilot::TapStartScreen(Engine& engine) {
    const ui::UIManager* flow = engine.FindObjectOfType<ui::UIManager>();
    TapButton(engine, flow ? flow->start.playBtn : nullptr);
}

void Autopilot::TapRestart(Engine& engine) {
    const ui::UIManager* flow = engine.FindObjectOfType<ui::UIManager>();
    TapButton(engine, flow ? flow->gameOver.restartBtn : nullptr);
}

void Autopilot::TapHome(Engine& engine) {
    const ui::UIManager* flow = engine.FindObjectOfType<ui::UIManager>();
    TapButton(engine, flow ? flow->gameOver.homeBtn : nullptr);
}

void Autopilot::ChooseLevel(Engine& engine) {
    const ui::UIManager* flow = engine.FindObjectOfType<ui::UIManager>();
    engine::GameObject* row = flow && config_.level >= 1 && config_.level <= progression::kLevelCount
                                  ? flow->levels.LevelRow(config_.level)
                                  : nullptr;
    const ui::LevelButton* button = row ? row->GetComponent<ui::LevelButton>() : nullptr;
    if (!button) return TapStartScreen(engine);
    const bool firstWorld = config_.level <= progression::kLevelsPerWorld;
    const engine::GameObject* world = firstWorld ? flow->levels.world1 : flow->levels.world2;
    if (world && world->ActiveSelf()) {
        if (button->Locked()) {
            stats_.end = AutopilotStats::End::Locked;
            finished_ = true;
            return;
        }
        return TapButton(engine, row);
    }
    if (flow->levels.worlds && flow->levels.worlds->ActiveSelf()) {
        const engine::Transform* card = flow->levels.worlds->transform.Find("Sheet");
        card = card ? card->Find(firstWorld ? "World1Button" : "World2Button") : nullptr;
        return TapButton(engine, card ? card->gameObject() : nullptr);
    }
    TapButton(engine, flow->start.levelsbtn);
}

void Autopilot::TapContinueButton(Engine& engine) {
    const engine::GameObject* button = engine.FindWithTag("RewardBtn");
    if (button) TapButton(engine, button);  // none shown: the offer runs out by itself
}

void Autopilot::BeginShot(Engine& engine) {
    LiveGame g = LiveGame::Find();
    ShotSetup setup = ReadShotSetup(g, stepPhase_);
    const Vec2 from = g.body->transform().Position().xy();
    if (lastShotFrom_ && (from - *lastShotFrom_).Length() < kSameSpot) {
        // The last shot came back to where it was played from: the next one is varied. It made
        // no progress unless the game charged it: every stroke spent brings the game's end nearer
        // (a ball stuck in a dip ends in a game over), however long the ball took to roll back;
        // only kMostRepeats of them in a row end the run.
        ++repeats_;
        if (!shotWentOut_) ++rollBacks_;
        if (!lastShotTaken_) lastProgress_ = progressBeforeShot_;
    } else {
        repeats_ = rollBacks_ = 0;
    }
    shotWentOut_ = false;
    lastShotFrom_ = from;
    progressBeforeShot_ = lastProgress_;
    shootableSince_.reset();
    lastChoice_ = chooser_.Choose(setup, ScreenDragLimits(g, kScreenMargin), repeats_, rollBacks_);
    Vec2 drag = lastChoice_.drag * PixelsPerUnit(g);
    Vec2 ball = g.camera->WorldToScreenPoint(g.body->transform().Position()).xy();
    press_ = PressPoint(ball, drag, static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight()));
    release_ = press_ + drag;
    engine.GetInput().PointerDown(press_);
    step_ = Step::Dragging;
    stepFrames_ = 0;
}

void Autopilot::DragFrame(Engine& engine) {
    engine::Input& input = engine.GetInput();
    ++stepFrames_;
    int n = std::max(1, config_.dragFrames);
    if (stepFrames_ <= n) {
        // Pulled back quickly at first, then eased out, as a hand does.
        float t = static_cast<float>(stepFrames_) / static_cast<float>(n);
        float eased = 1 - (1 - t) * (1 - t);
        input.PointerMove(stepFrames_ == n ? release_ : press_ + (release_ - press_) * eased);
    } else if (stepFrames_ == n + 1) {
        input.PointerMove(release_);  // held still for a frame, so the aim is taken from here
    } else {
        LiveGame g = LiveGame::Find();
        hitcountBefore_ = g.manager ? g.manager->round.Strokes() : 0;
        input.PointerUp(release_);
        step_ = Step::Released;
    }
}

}  // namespace autoplay
