#pragma once
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace ui {

// The panels open over the bare screen (the start screen, play, the game over), the newest on
// top. A panel shows by being pushed and hides by being popped, and nothing else shows or hides
// one. Back closes the top one; on a bare screen it finds nothing to close.
class ScreenStack : public engine::Component {
public:
    // What Back does to a screen that closes in its own way (the settings give the menu row back,
    // the reward screen refuses while its coins are counted, the pause menu lets time run again);
    // such a screen pops itself when it closes. Without one, Back pops the screen.
    using BackAction = std::function<void()>;

    // Shows the screen on top; a screen already open stays where it is.
    void Push(engine::GameObject* screen, BackAction onBack = {});
    // Hides the screen and every screen above it; nothing when it is not open.
    void Pop(engine::GameObject* screen);
    bool IsOpen(const engine::GameObject* screen) const;
    engine::GameObject* Top() const { return open_.empty() ? nullptr : open_.back().screen; }
    // The back key: the top screen closes; false on a bare screen.
    bool Back();

private:
    struct OpenScreen {
        engine::GameObject* screen = nullptr;
        BackAction onBack;
    };
    std::vector<OpenScreen> open_;
};

}  // namespace ui
