#include "sharing/screenshot_sharer.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "sharing/share_files.h"

namespace sharing {

using game::GameManager;
using game::GameState;

void FrameTap::DrawOverlay(engine::DrawContext& ctx) {
    if (sharer) sharer->OnFrameDrawn(ctx);
}

void ScreenshotSharer::Awake() {
    SingleInstance::Awake();
    if (Instance() != this) return;
    gameObject()->AddComponent<FrameTap>()->sharer = this;
}

void ScreenshotSharer::OnEnable() {
    if (Instance() != this) return;
    GameManager::GameSceneStarted.Subscribe(this, [this](GameManager& gm) {
        game_ = &gm;
        StartGame();
    });
    GameManager::GameSceneEnded.Subscribe(this, [this](GameManager& gm) {
        if (game_ == &gm) game_ = nullptr;
    });
    GameManager::GameStateChanged.Subscribe(this, [this](GameState now, GameState) {
        if (now == GameState::GameOver) EndGame();
    });
    // The shot's first frame is the next one recorded.
    game::PlayerController::ShotTaken.Subscribe(this, [this] { shotStart_ = ring_.Pushed(); });
    // A frame shrunk on the renderer is read back before anything of the next one is drawn.
    engine::Runtime::Get().BeforeUpdate.Subscribe(this, [this] {
        if (grab_.Collect()) ring_.Push(grab_.Pixels(), grab_.Width(), grab_.Height(), grab_.Width(), grab_.Stamp());
    });
}

void ScreenshotSharer::OnDisable() {
    GameManager::GameSceneStarted.Unsubscribe(this);
    GameManager::GameSceneEnded.Unsubscribe(this);
    GameManager::GameStateChanged.Unsubscribe(this);
    game::PlayerController::ShotTaken.Unsubscribe(this);
    if (engine::Runtime::Exists()) engine::Runtime::Get().BeforeUpdate.Unsubscribe(this);
}

void ScreenshotSharer::StartGame() {
    // The last game's clip goes with its frames.
    clip_ = {};
    picture_ = {};
    ring_.Clear();
    ended_ = false;
    skipNext_ = false;
    shotStart_ = UINT64_MAX;
}

void ScreenshotSharer::OnFrameDrawn(const engine::DrawContext& ctx) {
    // Only play is recorded, and only frames that moved on: a paused game shows nothing new.
    if (disableSharing || ended_ || !game_ || game_->GetGameState() != GameState::Playing) return;
    double now = engine::Time::time;
    if (now <= lastDrawnAt_) return;
    lastDrawnAt_ = now;
    if (skipNext_) {
        skipNext_ = false;
        return;
    }
    // A gap in play (the continue offer's countdown) shows as one ordinary step.
    const double step = lastRecordedAt_ < 0 ? 0 : std::min(now - lastRecordedAt_, 2.0 / kRecordedFramesPerSecond);
    const engine::FrameGrab::Taken taken =
        grab_.Grab(ctx, {kClipWidth, kClipHeight}, {kPictureWidth, kPictureHeight}, playTime_ + step);
    if (taken == engine::FrameGrab::Taken::Nothing) return;
    skipNext_ = true;
    lastRecordedAt_ = now;
    playTime_ += step;
    if (taken == engine::FrameGrab::Taken::Now)
        ring_.Push(grab_.Pixels(), grab_.Width(), grab_.Height(), grab_.Width(), playTime_);
}

void ScreenshotSharer::EndGame() {
    if (ended_) return;
    ended_ = true;
    // Frames still on the renderer are the last of play.
    while (grab_.Collect(/*wait=*/true))
        ring_.Push(grab_.Pixels(), grab_.Width(), grab_.Height(), grab_.Width(), grab_.Stamp());
    const auto clipFrames = static_cast<std::uint64_t>(kClipSeconds * kRecordedFramesPerSecond);
    std::uint64_t lastSeconds = ring_.Pushed() > clipFrames ? ring_.Pushed() - clipFrames : 0;
    clip_ = ring_.Take(std::min(lastSeconds, shotStart_));
    // Until the next game plays, the ring's 3 MiB are not needed; let go before the picture is
    // copied, so that the two are never held at once with the clip.
    ring_.Release();
    // The last frame grabbed is the last frame of play: nothing was grabbed since it left play.
    if (!grab_.ReadPicture(picture_.rgba, picture_.width, picture_.height)) picture_ = {};
}

void ScreenshotSharer::CaptureNow() { EndGame(); }

std::string ScreenshotSharer::ShareFolder() const {
    return sharing::ShareFolder(saveFolder, engine::Runtime::Exists() ? engine::Runtime::Get().DataDir() : "");
}

}  // namespace sharing
