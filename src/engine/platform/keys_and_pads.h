#pragma once
#include <SDL.h>

#include "engine/input/input.h"

namespace engine {

// The keyboard and the game controllers (SDL's GameController) as the game's steps and held
// directions: Tab and Shift+Tab or the shoulder buttons walk the focus, the arrows or the pad
// step it, Enter, Space or A confirm, B is the back key; the arrows, the pad and the left stick
// are also held directions for aiming.
class KeysAndPads {
public:
    KeysAndPads() = default;
    ~KeysAndPads();
    KeysAndPads(const KeysAndPads&) = delete;
    KeysAndPads& operator=(const KeysAndPads&) = delete;

    // false when the event is none of its business.
    bool Feed(const SDL_Event& ev, Input& input);
    // Once per frame after the events: the directions held now.
    void FeedHeld(Input& input) const;
    int OpenControllers() const { return count_; }

private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    void StickStep(int axis, Sint16 value, Input& input);

    static constexpr int kMaxPads = 4;
    SDL_GameController* pads_[kMaxPads] = {};
    int count_ = 0;
    int stickSide_[2] = {0, 0};  // -1, 0 or 1 per axis of the left stick, for its steps
};

}  // namespace engine
