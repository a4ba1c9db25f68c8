#include "sharing/screenshot_sharer.h"

#include <algorithm>
#include <cstring>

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
    GameManager::GameSceneStarted.Subscribe(this, [this](GameManager&) { StartGame(); });
    GameManager::GameStateChanged.Subscribe(this, [this](GameState now, GameState) {
        if (now == GameState::GameOver) EndGame();
    });
    // The shot's first frame is the next one recorded.
    game::PlayerController::ShotTaken.Subscribe(this, [this] { shotStart_ = ring_.Pushed(); });
}

void ScreenshotSharer::OnDisable() {
    GameManager::GameSceneStarted.Unsubscribe(this);
    GameManager::GameStateChanged.Unsubscribe(this);
    game::PlayerController::ShotTaken.Unsubscribe(this);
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
    GameManager* gm = GameManager::Instance();
    if (disableSharing || ended_ || !gm || gm->GetGameState() != GameState::Playing) return;
    double now = engine::Time::time;
    if (now <= lastDrawnAt_) return;
    lastDrawnAt_ = now;
    if (skipNext_) {
        skipNext_ = false;
        return;
    }
    if (!readback_.Read(ctx)) return;
    skipNext_ = true;
    // A gap in play (the continue offer's countdown) shows as one ordinary step.
    double step = lastRecordedAt_ < 0 ? 0 : std::min(now - lastRecordedAt_, 2.0 / kRecordedFramesPerSecond);
    lastRecordedAt_ = now;
    playTime_ += step;
    ring_.Push(readback_.Pixels(), readback_.Width(), readback_.Height(), readback_.Width(), playTime_);
}

void ScreenshotSharer::EndGame() {
    if (ended_) return;
    ended_ = true;
    const auto clipFrames = static_cast<std::uint64_t>(kClipSeconds * kRecordedFramesPerSecond);
    std::uint64_t lastSeconds = ring_.Pushed() > clipFrames ? ring_.Pushed() - clipFrames : 0;
    clip_ = ring_.Take(std::min(lastSeconds, shotStart_));
    // Until the next game plays, the ring's 3 MiB are not needed; let go before the picture is
    // copied, so that the two are never held at once with the clip.
    ring_.Release();
    // The last frame read back is the last frame of play: nothing was read since it left play.
    if (!readback_.Empty()) {
        picture_.width = readback_.Width();
        picture_.height = readback_.Height();
        picture_.rgba.resize(static_cast<size_t>(picture_.width) * picture_.height * 4);
        std::memcpy(picture_.rgba.data(), readback_.Pixels(), picture_.rgba.size());
    }
}

void ScreenshotSharer::CaptureNow() { EndGame(); }

std::string ScreenshotSharer::ShareFolder() const {
    return sharing::ShareFolder(saveFolder, engine::Runtime::Exists() ? engine::Runtime::Get().DataDir() : "");
}

}  // namespace sharing
