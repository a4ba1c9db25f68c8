#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/single_instance.h"
#include "engine/render/frame_grab.h"
#include "engine/render/render.h"
#include "sharing/clip.h"
#include "sharing/clip_ring.h"


namespace game {
class GameManager;
}

namespace sharing {

class ScreenshotSharer;

// Sees each frame once the course, the heads-up display and the callouts of play are drawn,
// before the overlays (pause menu, share screen), and hands it to the sharer. Its order is set
// strictly between theirs: at an equal order a canvas made after the tap (a reloaded scene's
// score bar) would be drawn after the frame was read.
class FrameTap : public engine::OverlayRenderer {
public:
    // Over the HUD canvas (0) and the callouts' (5), under the overlays (10).
    static constexpr int kSortingOrder = 7;
    FrameTap() { sortingOrder = kSortingOrder; }
    ScreenshotSharer* sharer = nullptr;
    void DrawOverlay(engine::DrawContext& ctx) override;
};

// Keeps what there is to share of the game in progress: every other frame of play, shrunk to
// 270x480 (by the renderer where it can, see engine::FrameGrab), in a ring that holds the last
// seconds; and, when the game ends, the last frame of
// play as the picture and the end of the ring as the clip: the last kClipSeconds, or the whole
// last shot from its release when that is longer (up to kLongestClipSeconds).
class ScreenshotSharer : public engine::SingleInstance<ScreenshotSharer> {
public:
    static constexpr float kClipSeconds = 3;
    static constexpr float kLongestClipSeconds = 6;
    static constexpr int kRecordedFramesPerSecond = 30;  // every other frame at 60
    // The ring's pool of coded frames. A frame of play codes to about 15 KiB (20 with a callout
    // over the course), so the pool holds the six seconds of ordinary play, a little less
    // when the frames are busier, and eleven frames that do not compress at all.
    static constexpr std::size_t kRingPoolBytes = 3u << 20;

    bool disableSharing = false;
    // Where shared files go; empty: the user's pictures folder (see ShareFolder).
    std::string saveFolder;

    // The last game's picture and clip: empty until it ends (or CaptureNow), and when nothing
    // was drawn.
    const Picture& CapturedScreenshot() const { return picture_; }
    const Clip& RecordedClip() const { return clip_; }
    bool HasCapture() const { return !picture_.Empty() || !clip_.Empty(); }
    // Ends the recording as the end of a game does (a run that stops in the middle of a game).
    void CaptureNow();
    // The folder this game's files go to.
    std::string ShareFolder() const;

    const ClipRing& Ring() const { return ring_; }
    // A frame drawn: recorded when the game is being played.
    void OnFrameDrawn(const engine::DrawContext& ctx);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartGame();
    void EndGame();

    const game::GameManager* game_ = nullptr;  // the game of the scene being played, taken up at its start
    ClipRing ring_{kClipWidth, kClipHeight, static_cast<int>(kLongestClipSeconds * kRecordedFramesPerSecond), kRingPoolBytes};
    static constexpr int kPictureWidth = 540, kPictureHeight = 960;  // the largest picture kept
    engine::FrameGrab grab_;
    Picture picture_;
    Clip clip_;
    bool ended_ = false;
    bool skipNext_ = false;           // every other frame of play is recorded
    double lastDrawnAt_ = -1;         // game time of the last frame seen
    double lastRecordedAt_ = -1;
    double playTime_ = 0;             // seconds of play recorded, gaps (a continue offer) closed
    std::uint64_t shotStart_ = UINT64_MAX;  // sequence number of the last shot's first frame
};

}  // namespace sharing
