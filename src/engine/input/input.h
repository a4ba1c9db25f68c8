#pragma once
#include "engine/math/math.h"

namespace engine {

// Mouse and touch as one primary pointer, plus the back key (Escape, Android back) and the
// window losing the player's attention (another window took the focus, the phone sent the app
// to the background).
// Positions are screen pixels of the game's view with the origin at the bottom-left.
class Input {
public:
    // What the course sees: a gesture that a widget took is invisible here, press to release.
    bool GetMouseButtonDown() const { return pressedThisFrame_ && !gestureTaken_; }
    bool GetMouseButton() const { return held_ && !gestureTaken_; }
    bool GetMouseButtonUp() const { return releasedThisFrame_ && !gestureTaken_; }
    // What widgets see.
    bool RawButtonDown() const { return pressedThisFrame_; }
    bool RawButton() const { return held_; }
    bool RawButtonUp() const { return releasedThisFrame_; }
    Vec2 MousePosition() const { return position_; }
    bool BackKeyDown() const { return backThisFrame_; }
    // The game lost the focus or went to the background since the last frame.
    bool FocusLost() const { return focusLostThisFrame_; }

    // Fed by the platform (or a test) before the frame runs.
    void PointerDown(Vec2 position) {
        position_ = position;
        held_ = true;
        pressedThisFrame_ = true;
    }
    void PointerMove(Vec2 position) { position_ = position; }
    void PointerUp(Vec2 position) {
        position_ = position;
        held_ = false;
        releasedThisFrame_ = true;
    }
    void BackKey() { backThisFrame_ = true; }
    void LoseFocus() { focusLostThisFrame_ = true; }

    // A widget took the current gesture: the course sees nothing of it until it is released.
    void TakeGesture() { gestureTaken_ = true; }
    bool GestureTaken() const { return gestureTaken_; }
    void TakeBackKey() { backTaken_ = true; }
    bool BackKeyTaken() const { return backTaken_; }

    void EndFrame() {
        if (releasedThisFrame_ || !held_) gestureTaken_ = false;
        pressedThisFrame_ = releasedThisFrame_ = backThisFrame_ = focusLostThisFrame_ = false;
        backTaken_ = false;
    }

private:
    Vec2 position_{};
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool backThisFrame_ = false;
    bool focusLostThisFrame_ = false;
    bool gestureTaken_ = false;
    bool backTaken_ = false;
};

}  // namespace engine
