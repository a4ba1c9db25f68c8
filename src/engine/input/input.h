#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/math.h"

namespace engine {

// Mouse and touch as one primary pointer, plus the back key (Escape, Android back) and the
// window losing the player's attention (another window took the focus, the phone sent the app
// to the background); and the keyboard's and a game controller's moves: the steps that move
// the focus between buttons and press one, and the held directions that aim a shot.
// Positions are screen pixels of the game's view with the origin at the bottom-left.
class Input {
public:
    // One step of a keyboard or a controller: Tab and Shift+Tab (or the shoulder buttons), the
    // arrow keys (or the pad and the stick), Enter and Space (or the A button).
    enum class Step { Up, Down, Left, Right, Next, Previous, Confirm };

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
    // A file dropped on the window; the game takes it once (it is kept until taken).
    void FileDropped(std::string path) { droppedFile_ = std::move(path); }
    std::optional<std::string> TakeDroppedFile() { return std::exchange(droppedFile_, std::nullopt); }
    void StepTaken(Step step) { steps_ |= Bit(step); }
    bool StepThisFrame(Step step) const { return (steps_ & Bit(step)) != 0; }
    // The directions held now, each axis from -1 to 1 (x to the right, y up).
    void SetSteer(Vec2 steer) { steer_ = steer; }
    Vec2 Steer() const { return steer_; }

    // The course takes the arrows (and the stick) for aiming while a game is in play, and the
    // confirm step for shooting while an aim made with them is in progress: it claims them in
    // its update, and the claim holds for the next frame, whose widgets then leave them be.
    void ClaimArrows() { arrowsClaimNext_ = true; }
    void ClaimConfirm() { confirmClaimNext_ = true; }
    bool ArrowsClaimed() const { return arrowsClaimed_; }
    bool ConfirmClaimed() const { return confirmClaimed_; }
    void LoseFocus() { focusLostThisFrame_ = true; }

    // Typing, for a field that takes a few words (the name on the leaderboard): a field claims
    // the keyboard in its update and the claim holds for the next frame, so the system's
    // keyboard stays up only while such a field shows. What was typed since the last frame, in
    // UTF-8, with '\b' for each erasure where it came among the keys.
    void WantText() { textWantedNext_ = true; }
    bool TextWanted() const { return textWanted_; }
    void TextTyped(std::string_view utf8) { typed_ += utf8; }
    void EraseKey() { typed_ += '\b'; }
    const std::string& TypedText() const { return typed_; }

    // A widget took the current gesture: the course sees nothing of it until it is released.
    void TakeGesture() { gestureTaken_ = true; }
    bool GestureTaken() const { return gestureTaken_; }
    void TakeBackKey() { backTaken_ = true; }
    bool BackKeyTaken() const { return backTaken_; }

    void EndFrame() {
        if (releasedThisFrame_ || !held_) gestureTaken_ = false;
        pressedThisFrame_ = releasedThisFrame_ = backThisFrame_ = focusLostThisFrame_ = false;
        backTaken_ = false;
        steps_ = 0;
        typed_.clear();
        textWanted_ = std::exchange(textWantedNext_, false);
        arrowsClaimed_ = arrowsClaimNext_;
        confirmClaimed_ = confirmClaimNext_;
        arrowsClaimNext_ = confirmClaimNext_ = false;
    }

private:
    std::optional<std::string> droppedFile_;
    std::string typed_;
    bool textWanted_ = false, textWantedNext_ = false;
    static unsigned Bit(Step step) { return 1u << static_cast<unsigned>(step); }

    Vec2 position_{};
    unsigned steps_ = 0;
    Vec2 steer_{};
    bool arrowsClaimed_ = false, arrowsClaimNext_ = false;
    bool confirmClaimed_ = false, confirmClaimNext_ = false;
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool backThisFrame_ = false;
    bool focusLostThisFrame_ = false;
    bool gestureTaken_ = false;
    bool backTaken_ = false;
};

}  // namespace engine
