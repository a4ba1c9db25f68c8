#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/object.h"
#include "replay/replay_file.h"

namespace replay {

// Watching a game again: the scene is built anew on the game's seed, in its mode, and the
// game's shots are handed to the ball on their physics steps, at 1x, 2x or 4x, or skipped to the
// end. Nothing a watched game does counts. Back leaves for the start screen.
class Watch {
public:
    static constexpr int kSkipFrames = 600;  // frames of play for each frame drawn while skipping

    // Starts watching (the scene reloads at the next frame); false for a replay with no shots.
    static bool Begin(const Replay& replay);
    static bool Active() { return watched_.has_value(); }
    static const std::optional<Replay>& Watched() { return watched_; }
    // 1, 2 or 4 frames of play for each frame drawn.
    static void SetSpeed(int framesPerDraw);
    static int Speed() { return speed_; }
    static void SkipToEnd();
    static bool Skipping() { return skipping_; }
    // The end of the watched game: the screens' speed back to normal.
    static void Ended();
    // Back: to the start screen of the endless game.
    static void Leave();

private:
    static inline std::optional<Replay> watched_;
    static inline int speed_ = 1;
    static inline bool skipping_ = false;
};

// The watch in the scene: hands each shot to the ball, takes or leaves the continue as the game
// did, notes the end, and keeps the watch's controls (and WATCH and WATCH BEST on the game-over
// screen) shown when they apply.
class WatchDriver : public engine::Component {
public:
    // Scene references (any may be absent).
    engine::GameObject* controls = nullptr;  // REPLAY with 1x, 2x, 4x, SKIP and BACK
    std::array<engine::GameObject*, 3> speedButtons{};  // 1x, 2x, 4x: the one in use is lit
    engine::GameObject* skipButton = nullptr;
    engine::GameObject* endNote = nullptr;  // "END OF THE REPLAY"
    engine::GameObject* watchButton = nullptr;      // on the game-over screen: the game just played
    engine::GameObject* watchBestButton = nullptr;  // and the best one of its mode kept in the save
    engine::Color litFace{}, unlitFace{};

    bool Finished() const { return finished_; }

protected:
    void Update() override;

private:
    void DriveTheGame();
    void ShowControls();
    bool finished_ = false;
    int restFrames_ = 0;  // frames the ball has rested after the last shot
    bool bestLookedUp_ = false;  // for the game-over screen showing now
    bool bestKept_ = false;
};

}  // namespace replay
