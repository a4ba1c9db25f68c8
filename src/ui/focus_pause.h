#pragma once
#include "engine/core/single_instance.h"

namespace ui {

// A game that loses the player's attention (another window takes the focus, the phone sends it
// to the background) stops where it is: the pause menu opens, as if its button had been
// tapped, and the music pauses. The music it paused plays on once the menu is gone, whether
// RESUME closed it or HOME left the game; music that was not playing stays as it was. Kept
// across scene loads, because HOME reloads the scene with the music still paused.
class FocusPause : public engine::SingleInstance<FocusPause> {
public:
    bool PausedTheMusic() const { return pausedMusic_; }

protected:
    void Update() override;

private:
    bool pausedMusic_ = false;
};

}  // namespace ui
